#include "progress/AnswerLogWriter.h"

#include <algorithm>
#include <map>
#include <tuple>
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/SqliteDatabase.h"
#include "progress/AnswerLogTables.h"

namespace kalova {
namespace sql = answer_log_sql;

namespace {

// A fold takes a few more rows than it must, so that it does not come with
// every answer, and at most a chunk at a time, so that it stays short.
constexpr int64_t kFoldSlack = 50;
constexpr int64_t kFoldChunk = 500;
constexpr std::chrono::milliseconds kBatchWait{40};
// A disk that refused a commit is asked again after this long.
constexpr std::chrono::seconds kRetryWait{2};

int32_t Median(std::vector<int32_t>& values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

AnswerFact FactOf(const AnswerRecord& record) {
    const AnswerEvent& e = record.event;
    AnswerFact fact;
    fact.day = DayOf(record.time);
    fact.form = int16_t(e.form);
    fact.mode = int8_t(ToInt(e.mode));
    fact.level = int8_t(e.level);
    fact.right = e.correct ? 1 : 0;
    fact.ms = int32_t(std::clamp<int64_t>(e.milliseconds, 0, INT32_MAX));
    return fact;
}

AnswerLogWriter::AnswerLogWriter(std::string path, int64_t rowLimit)
    : path_(std::move(path)),
      rowLimit_(rowLimit),
      journal_(path_),
      stored_(storedPromise_.get_future()),
      thread_([this] { Run(); }) {}

AnswerLogWriter::~AnswerLogWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void AnswerLogWriter::Add(AnswerRecord record) {
    bool wake = false;
    {
        std::unique_lock lock(mutex_);
        // The first answers of a session may come while the journal is opened
        // (a few milliseconds): they too are safe before their result shows.
        written_.wait(lock, [&] { return started_; });
        Queued answer{0, std::move(record)};
        // Without a journal the answer is safe only once committed: no batch waits for it.
        const bool journaled = Journal(answer);
        wake = queue_.empty() || !journaled;
        queue_.push_back(std::move(answer));
        ++added_;
    }
    // A thread gathering a batch already will take this one too: no need to wake it.
    if (wake) wake_.notify_one();
}

bool AnswerLogWriter::Journal(Queued& answer) {
    if (!journal_.Append(nextSequence_, answer.record)) return false;
    answer.sequence = nextSequence_++;
    return true;
}

bool AnswerLogWriter::WaitWritten(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const uint64_t target = added_;
    return written_.wait_for(lock, timeout, [&] { return started_ && done_ >= target; });
}

bool AnswerLogWriter::StoredFactsReady() const {
    return !stored_.valid() || stored_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::vector<AnswerFact> AnswerLogWriter::TakeStoredFacts() {
    return stored_.valid() ? stored_.get() : std::vector<AnswerFact>{};
}

namespace {

// What a journal left holds, into the file: those of its answers not yet
// committed, by their numbers (for an earlier build's journal, by their looks).
bool ReplayInto(engine::SqliteDatabase& db, int journal, const std::vector<AnswerJournal::Entry>& entries) {
    std::string error;
    int added = 0;
    if (!db.Run("BEGIN IMMEDIATE")) error = db.LastError();
    const int64_t committed = error.empty() ? sql::CommittedOf(db, journal) : 0;
    int64_t last = committed;
    for (size_t i = 0; error.empty() && i < entries.size(); ++i) {
        const AnswerJournal::Entry& e = entries[i];
        const bool kept = journal < 0 ? sql::IsKept(db, e.record) : e.sequence <= committed;
        if (!kept && sql::Insert(db, e.record, error)) ++added;
        last = std::max(last, e.sequence);
    }
    if (error.empty() && journal >= 0) sql::MarkCommitted(db, journal, last, error);
    if (error.empty() && !db.Run("COMMIT")) error = db.LastError();
    if (!error.empty()) {
        db.Run("ROLLBACK");
        engine::Log::Write("answer log: what an unfinished session left could not be kept in " + db.Path() + " (" +
                           error + "); the next start tries again");
        return false;
    }
    engine::Log::Write("answer log: " + std::to_string(added) + " answers of an unfinished session kept");
    return true;
}

} // namespace

void AnswerLogWriter::OpenJournal(engine::SqliteDatabase* db) {
    // Without the database nothing left can be kept, and none of it is touched.
    if (db) journal_.Claim([&](int journal, const auto& entries) { return ReplayInto(*db, journal, entries); });
    // The screens wait for the facts; the journal's room can come after them.
    if (db)
        LoadFacts(*db);
    else
        storedPromise_.set_value({});
    journal_.Reserve();
    const int64_t next = db && journal_.Number() >= 0 ? sql::CommittedOf(*db, journal_.Number()) + 1 : 1;
    std::lock_guard lock(mutex_);
    nextSequence_ = next;
    started_ = true;
    written_.notify_all();
}

void AnswerLogWriter::Run() {
    std::unique_ptr<engine::SqliteDatabase> db = engine::SqliteDatabase::OpenWorker(path_);
    OpenJournal(db.get());
    std::unique_lock lock(mutex_);
    bool refused = false; // the last commit: the next waits a little
    for (;;) {
        // Folding waits while answers are queued: a frame may be waiting for them.
        const auto foldDue = [&] { return db && !foldRefused_ && rows_ > rowLimit_; };
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty() || foldDue(); });
        if (queue_.empty() && foldDue()) {
            lock.unlock();
            const int64_t slack = std::clamp<int64_t>(rowLimit_ / 100, 1, kFoldSlack);
            foldRefused_ = !Fold(*db, std::min(rows_ - rowLimit_ + slack, kFoldChunk));
            lock.lock();
            continue;
        }
        if (queue_.empty()) return; // stopping, everything written and folded
        // An answer safe in the journal already: the commit waits until the
        // frame that shows its result is long done, and takes what came meanwhile.
        const bool journaled = std::all_of(queue_.begin(), queue_.end(), [](const Queued& q) { return q.sequence; });
        if (refused) wake_.wait_for(lock, kRetryWait, [&] { return stopping_; });
        else if (journaled) wake_.wait_for(lock, kBatchWait, [&] { return stopping_; });
        std::vector<Queued> batch(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        const bool last = stopping_;
        lock.unlock();
        refused = !db || !Write(*db, batch);
        lock.lock();
        if (refused && db && !last) {
            // Back in front of what came meanwhile, in their order, for the next try.
            queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
            continue;
        }
        // Given up (no file, or the game is closing): the journal keeps them for the next start.
        if (refused) journalKept_ = true;
        done_ += batch.size();
        // Appends happen under the lock too: an empty queue means every line is committed.
        if (queue_.empty() && !journalKept_) journal_.Clear();
        written_.notify_all();
    }
}

void AnswerLogWriter::LoadFacts(engine::SqliteDatabase& db) {
    std::vector<AnswerFact> facts;
    {
        engine::SqliteQuery count(db, sql::kCountRows);
        if (count.Next()) rows_ = count.Integer(0);
    }
    facts.reserve(size_t(rows_));
    engine::SqliteQuery rows(db, sql::kSelectFacts);
    while (rows.Next()) {
        AnswerFact f;
        f.day = rows.Integer(0) ? int32_t(rows.Integer(1)) : DayOf(rows.Integer(1));
        f.form = int16_t(rows.Integer(2));
        f.mode = int8_t(rows.Integer(3));
        f.level = int8_t(rows.Integer(4));
        f.answers = int32_t(rows.Integer(5));
        f.right = int32_t(rows.Integer(6));
        f.ms = int32_t(rows.Integer(7));
        facts.push_back(f);
    }
    if (rows.Failed())
        engine::Log::Write("answer log: the stored answers of " + db.Path() + " could not all be read (" +
                           rows.Error() + ")");
    storedPromise_.set_value(std::move(facts));
}

bool AnswerLogWriter::Write(engine::SqliteDatabase& db, const std::vector<Queued>& batch) {
    std::string error;
    int64_t last = 0;
    if (!db.Run("BEGIN IMMEDIATE")) error = db.LastError();
    for (size_t i = 0; error.empty() && i < batch.size(); ++i) {
        sql::Insert(db, batch[i].record, error);
        last = std::max(last, batch[i].sequence);
    }
    if (error.empty() && last > 0) sql::MarkCommitted(db, journal_.Number(), last, error);
    if (error.empty() && !db.Run("COMMIT")) error = db.LastError();
    if (!error.empty()) {
        const bool diskFailed = db.LastErrorDiskFailed();
        db.Run("ROLLBACK");
        engine::Log::Write("answer log: " + std::to_string(batch.size()) + " answers not kept in " + db.Path() + " (" +
                           error + "); tried again later");
        engine::ReportStoreProblem(diskFailed ? engine::StoreProblem::DiskFull : engine::StoreProblem::WriteFailed);
        return false;
    }
    rows_ += int64_t(batch.size());
    foldRefused_ = false;
    return true;
}

// The oldest `count` rows become daily totals per player, mode, level and
// form. A day that already has a total takes the weighted mean of the two
// medians: the exact median of answers no longer kept cannot be known.
bool AnswerLogWriter::Fold(engine::SqliteDatabase& db, int64_t count) {
    struct Day {
        int64_t answers = 0, right = 0;
        std::vector<int32_t> ms;
    };
    std::map<std::tuple<int64_t, std::string, int64_t, int64_t, int64_t>, Day> days;
    int64_t lastId = -1, folded = 0;
    std::string error;
    if (!db.Run("BEGIN IMMEDIATE")) error = db.LastError();
    if (error.empty()) {
        engine::SqliteQuery oldest(db, sql::kSelectOldest);
        oldest.Bind(count);
        while (oldest.Next()) {
            lastId = oldest.Integer(0);
            Day& d = days[{DayOf(oldest.Integer(1)), oldest.Text(2), oldest.Integer(3), oldest.Integer(4),
                           oldest.Integer(5)}];
            ++d.answers;
            d.right += oldest.Integer(6) ? 1 : 0;
            d.ms.push_back(int32_t(oldest.Integer(7)));
            ++folded;
        }
        if (oldest.Failed()) error = oldest.Error();
    }
    for (auto it = days.begin(); error.empty() && it != days.end(); ++it) {
        const auto& [day, player, mode, level, form] = it->first;
        Day& d = it->second;
        int64_t answers = d.answers, right = d.right, median = Median(d.ms);
        {
            engine::SqliteQuery before(db, sql::kSelectDaily);
            before.Bind(day).Bind(player).Bind(mode).Bind(level).Bind(form);
            if (before.Next()) {
                const int64_t had = before.Integer(0);
                median = (median * answers + before.Integer(2) * had) / std::max<int64_t>(1, answers + had);
                answers += had;
                right += before.Integer(1);
            }
            if (before.Failed()) error = before.Error();
        }
        engine::SqliteQuery upsert(db, sql::kUpsertDaily);
        upsert.Bind(day).Bind(player).Bind(mode).Bind(level).Bind(form).Bind(answers).Bind(right).Bind(median);
        if (error.empty() && !upsert.Run()) error = upsert.Error();
    }
    if (error.empty()) {
        engine::SqliteQuery remove(db, sql::kDeleteUpTo);
        if (!remove.Bind(lastId).Run()) error = remove.Error();
    }
    if (error.empty() && !db.Run("COMMIT")) error = db.LastError();
    if (!error.empty()) {
        db.Run("ROLLBACK");
        engine::Log::Write("answer log: the oldest answers of " + db.Path() + " could not be folded (" + error + ")");
        return false;
    }
    rows_ -= folded;
    return true;
}

} // namespace kalova

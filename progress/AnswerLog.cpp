/*
 * Subscribes one current log to the published answers and reads stored answers back. SetCurrent
 * starts the subscription and TakeCurrent ends it; in between, each event passes through Record to
 * the writer, whose own thread commits it. The row readers use a separate connection, so they
 * first wait for the writer. Facts come from memory instead: what the writer read at start and
 * what Record added since.
 */
#include "progress/AnswerLog.h"

#include "engine/Log.h"
#include "engine/SqliteDatabase.h"
#include "progress/AnswerLogTables.h"
#include "progress/AnswerLogWriter.h"
#include "state/PlayerRoster.h"

#include <map>

namespace kalova {
namespace sql = answer_log_sql;

namespace {

struct CurrentLog {
    std::unique_ptr<AnswerLog> log;
    // 0 while nothing is subscribed.
    int listener = 0;
    // The logs of the device's other players who played a duel here, by profile path.
    std::map<std::string, std::unique_ptr<AnswerLog>> others;
};

CurrentLog& Installed() {
    static CurrentLog current;
    return current;
}

// Preparing the statements tells tables of another shape before any use.
bool TablesFit(engine::SqliteDatabase& db) {
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a missing column shows
    // here, as a statement that cannot be prepared.
    for (const std::string* statement :
         {&sql::kInsert, &sql::kSelectAll, &sql::kUpsertDaily, &sql::kSelectDaily, &sql::kUpsertCommitted})
        if (engine::SqliteQuery(db, *statement).Failed()) return false;
    return true;
}

// Opened at their first answer and kept until the current log is taken.
AnswerLog* OtherPlayersLog(const std::string& path) {
    auto& others = Installed().others;
    auto found = others.find(path);
    if (found == others.end()) {
        // A log that cannot be opened stays in the map as nullptr, so the failure is logged once
        // and not tried again at every answer.
        found = others.emplace(path, AnswerLog::Open(path)).first;
        if (!found->second) engine::Log::Write("answer log: " + path + " cannot keep a duel player's answers");
    }
    return found->second.get();
}

} // namespace

std::unique_ptr<AnswerLog> AnswerLog::Open(const std::string& path, int64_t rowLimit) {
    std::unique_ptr<AnswerLog> log(new AnswerLog());
    log->db_ = engine::SqliteDatabase::Open(path, sql::kSchema, TablesFit);
    if (!log->db_) return nullptr;
    // Comes after the schema has run: the constructor starts the thread that opens the same file
    // and reads these tables.
    log->writer_ = std::make_unique<AnswerLogWriter>(log->db_->Path(), rowLimit);
    return log;
}

// Defined here because the header only declares AnswerLogWriter. The writer goes before db_, and
// its destructor joins the thread.
AnswerLog::~AnswerLog() = default;

AnswerLog* AnswerLog::Current() { return Installed().log.get(); }

std::unique_ptr<AnswerLog> AnswerLog::TakeCurrent() {
    CurrentLog& current = Installed();
    // Before the log is handed out: the listener holds a bare pointer to it, and the caller may
    // destroy it.
    if (current.listener) AnswerEvents::Unsubscribe(current.listener);
    std::unique_ptr<AnswerLog> taken = std::move(current.log);
    current = CurrentLog{}; // the other players' logs write what is queued as they close
    return taken;
}

void AnswerLog::SetCurrent(std::unique_ptr<AnswerLog> log) {
    // The log returned is dropped, so an earlier one is closed here, before the new one
    // subscribes.
    TakeCurrent();
    CurrentLog& current = Installed();
    current.log = std::move(log);
    if (!current.log) return;
    AnswerLog* installed = current.log.get();
    current.listener = AnswerEvents::Subscribe([installed](const AnswerEvent& e) {
        const std::string other = e.screen == AnswerScreen::Duel ? PlayerRoster::OtherPlayersPath(e.player) : "";
        // An answer whose own log cannot be opened goes to the installed one rather than being
        // lost.
        AnswerLog* keeper = other.empty() ? installed : OtherPlayersLog(other);
        (keeper ? keeper : installed)->Record(e);
    });
}

void AnswerLog::Record(const AnswerEvent& event) {
    // The fact is taken from the record before the record is moved to the writer. Until Facts has
    // merged the stored facts, new ones gather in recorded_.
    AnswerRecord record{engine::WallClock::Now(), event};
    (factsLoaded_ ? facts_ : recorded_).push_back(FactOf(record));
    writer_->Add(std::move(record));
}

bool AnswerLog::WaitWritten(int ms) { return writer_->WaitWritten(std::chrono::milliseconds(ms)); }

const std::vector<AnswerFact>& AnswerLog::Facts() {
    if (!factsLoaded_) {
        // Blocks until the writer's thread has read the tables. It does that before committing
        // anything of this session, so no answer is in both lists.
        facts_ = writer_->TakeStoredFacts();
        // Room for a long session, so that no answer's frame copies them all.
        facts_.reserve(facts_.size() + recorded_.size() + 20000);
        // Stored facts first, then this session's, which keeps the older ones in front. From here
        // on Record appends to facts_ directly.
        facts_.insert(facts_.end(), recorded_.begin(), recorded_.end());
        recorded_.clear();
        factsLoaded_ = true;
    }
    return facts_;
}

bool AnswerLog::FactsReady() const { return factsLoaded_ || writer_->StoredFactsReady(); }

std::vector<AnswerLog::Miss> AnswerLog::RecentMisses(int count) {
    WaitWritten(); // what the file is asked for includes every answer recorded
    std::vector<Miss> misses;
    engine::SqliteQuery rows(*db_, sql::kSelectRecentMisses);
    rows.Bind(int64_t(count));
    // Columns are read by position, in the order of kSelectRecentMisses and of Miss's fields. A
    // mode number that is not known reads as Choice.
    while (rows.Next())
        misses.push_back({rows.Integer(0), rows.Text(1), rows.Text(2), rows.Text(3), rows.Text(4),
                          QuestionModeFrom(int(rows.Integer(5))).value_or(QuestionMode::Choice), int(rows.Integer(6)),
                          OperandsOf(rows.Text(7))});
    if (rows.Failed()) engine::Log::Write("answer log: recent misses not read (" + rows.Error() + ")");
    return misses;
}

bool AnswerLog::ForEachAnswer(const std::function<void(const AnswerRecord&)>& visit) {
    WaitWritten();
    engine::SqliteQuery rows(*db_, sql::kSelectAll);
    // One record serves every row, so a visitor must copy what it wants to keep. kSelectAll does
    // not fetch the operands, and they stay unset.
    AnswerRecord r;
    while (rows.Next()) {
        r.time = rows.Integer(0);
        r.event.screen = AnswerScreen(rows.Integer(1));
        r.event.player = rows.Text(2);
        r.event.mode = QuestionModeFrom(int(rows.Integer(3))).value_or(QuestionMode::Choice);
        r.event.level = int(rows.Integer(4));
        r.event.form = int(rows.Integer(5));
        r.event.question = rows.Text(6);
        r.event.expected = rows.Text(7);
        r.event.given = rows.Text(8);
        r.event.correct = rows.Integer(9) != 0;
        r.event.milliseconds = rows.Integer(10);
        r.event.practice = rows.Integer(11) != 0;
        visit(r);
    }
    if (rows.Failed()) engine::Log::Write("answer log: not read to the end (" + rows.Error() + ")");
    // On false, the rows before the failure have already been visited.
    return !rows.Failed();
}

// Fold writes a total and deletes its rows in one transaction, so a single read finds an answer
// either as a row or within a total.
bool AnswerLog::ForEachDailyTotal(const std::function<void(const DailyTotal&)>& visit) {
    WaitWritten();
    engine::SqliteQuery rows(*db_, sql::kSelectDailyTotals);
    while (rows.Next())
        visit({int32_t(rows.Integer(0)), rows.Text(1),
               QuestionModeFrom(int(rows.Integer(2))).value_or(QuestionMode::Choice), int(rows.Integer(3)),
               int(rows.Integer(4)), rows.Integer(5), rows.Integer(6), int32_t(rows.Integer(7))});
    if (rows.Failed()) engine::Log::Write("answer log: daily totals not read to the end (" + rows.Error() + ")");
    return !rows.Failed();
}

} // namespace kalova

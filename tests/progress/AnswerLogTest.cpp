/*
 * Records answers in a real database file and checks that they are still there when it is opened
 * again: after a plain close, after the oldest were folded, after a SIGKILL, and with several logs
 * on one file. Tests call WaitWritten where the outcome depends on a commit, then read rows back
 * through ForEachAnswer or sums through Facts. The journals lie beside the database under its name
 * plus "-answers", all in the fixture's temporary folder. The clock is set by hand, so times
 * compare exactly.
 */
#include "progress/AnswerLog.h"
#include "progress/AnswerJournal.h"

#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/SqlitePreferenceStore.h"
#include <sqlite3.h>
#include "tests/engine/StoreTestSupport.h"

namespace kalova {
namespace {

// Builds an answer to 12+7 whose given text agrees with the flag: 19 when correct, 18 when not.
// Equal arguments give equal events, which the tests on repeats need.
AnswerEvent Answer(AnswerScreen screen, const std::string& player, int form, bool correct, int64_t ms) {
    AnswerEvent e;
    e.screen = screen;
    e.player = player;
    e.mode = QuestionMode::Input;
    e.level = 4;
    e.form = form;
    e.operands = {12, 7};
    e.question = "12+7";
    e.expected = "19";
    e.given = correct ? "19" : "18";
    e.correct = correct;
    e.milliseconds = ms;
    return e;
}

// Copies the rows in the order ForEachAnswer hands them over. A failed read marks the test as
// failed but still returns what was read, so check the size before indexing.
std::vector<AnswerRecord> Stored(AnswerLog& log) {
    std::vector<AnswerRecord> rows;
    EXPECT_TRUE(log.ForEachAnswer([&](const AnswerRecord& r) { rows.push_back(r); }));
    return rows;
}

// Adds up one counter of the facts, chosen by pointer to member. The int64_t(0) start value sets
// the type of the running total; a plain 0 would keep it in an int.
int64_t Sum(const std::vector<AnswerFact>& facts, int32_t AnswerFact::*field) {
    return std::accumulate(facts.begin(), facts.end(), int64_t(0),
                           [field](int64_t total, const AnswerFact& f) { return total + f.*field; });
}

class AnswerLogTest : public ::testing::Test {
protected:
    void SetUp() override { engine::WallClock::SetNow(engine::LocalSeconds(20000) * 86400 + 3600 * 10); }
    storetest::TempFolder folder;
    std::string path = folder.File("prefs.db");
};

TEST_F(AnswerLogTest, EveryAnswerIsKeptBesideThePreferencesAndReadAfterReopening) {
    {
        auto prefs = engine::SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(prefs);
        auto log = AnswerLog::Open(path);
        ASSERT_TRUE(log);
        log->Record(Answer(AnswerScreen::Single, "Ana", 8, true, 2300));
        engine::WallClock::Advance(5);
        log->Record(Answer(AnswerScreen::Duel, "Budi \"B\", 2", 9, false, 4100));
        log->Record(Answer(AnswerScreen::Multi, "Citra", -1, true, 900));
        EXPECT_TRUE(prefs->SetInt("userCoin", 150));
        EXPECT_TRUE(log->WaitWritten());
    }
    auto log = AnswerLog::Open(path);
    ASSERT_TRUE(log);
    std::vector<AnswerRecord> rows = Stored(*log);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].event.player, "Ana");
    EXPECT_EQ(rows[0].time, engine::LocalSeconds(20000) * 86400 + 36000);
    EXPECT_EQ(rows[1].time, rows[0].time + 5);
    EXPECT_EQ(rows[1].event.screen, AnswerScreen::Duel);
    EXPECT_EQ(rows[1].event.player, "Budi \"B\", 2");
    EXPECT_EQ(rows[1].event.given, "18");
    EXPECT_FALSE(rows[1].event.correct);
    EXPECT_EQ(rows[1].event.milliseconds, 4100);
    EXPECT_EQ(rows[1].event.form, 9);
    EXPECT_EQ(rows[2].event.mode, QuestionMode::Input);
    EXPECT_EQ(rows[2].event.level, 4);

    // Nothing is folded yet, so each answer has a fact of its own.
    const std::vector<AnswerFact>& facts = log->Facts();
    ASSERT_EQ(facts.size(), 3u);
    EXPECT_EQ(Sum(facts, &AnswerFact::right), 2);
    EXPECT_EQ(facts[1].day, 20000);
    EXPECT_EQ(engine::SqlitePreferenceStore::Open(path)->GetInt("userCoin"), 150);

    auto misses = log->RecentMisses(5);
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0].expected, "19");
}

// Puts 250 answers, half an hour apart, into a log limited to 100, so they spread over more than
// five days. A row may leave only by moving its counts into a total, so the sums must match what
// was recorded.
TEST_F(AnswerLogTest, PastItsLimitTheOldestAreFoldedIntoDailyTotalsThatStillCount) {
    const int total = 250;
    int right = 0;
    {
        auto log = AnswerLog::Open(path, 100);
        ASSERT_TRUE(log);
        for (int i = 0; i < total; ++i) {
            // Wrong at 0, 3, 6 and so on up to 249, which is 84 times and leaves 166 right.
            const bool correct = i % 3 != 0;
            right += correct;
            log->Record(Answer(AnswerScreen::Single, i % 2 ? "Ana" : "Budi", i % 5, correct, 1000 + i));
            engine::WallClock::Advance(1800);    // 48 answers a day
            if (i % 40 == 0) log->WaitWritten(); // several batches, several folds
        }
        EXPECT_TRUE(log->WaitWritten());
    }
    auto log = AnswerLog::Open(path, 100);
    std::vector<AnswerRecord> rows = Stored(*log);
    EXPECT_LE(rows.size(), 100u);
    EXPECT_GE(rows.size(), 98u);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().event.milliseconds, 1000 + total - 1); // the newest stay as they were
    const std::vector<AnswerFact>& facts = log->Facts();
    EXPECT_LT(facts.size(), size_t(total));
    EXPECT_EQ(Sum(facts, &AnswerFact::answers), total);
    EXPECT_EQ(Sum(facts, &AnswerFact::right), right);
    // Forms went round by i % 5, so each has 50 answers between rows and totals. A total filed
    // under the wrong form shows here even when the overall sum is right.
    for (int form = 0; form < 5; ++form) {
        int64_t answers = 0;
        for (const AnswerFact& f : facts) answers += f.form == form ? f.answers : 0;
        EXPECT_EQ(answers, total / 5) << "form " << form;
    }
}

TEST_F(AnswerLogTest, AnAnswerRecordedSurvivesAKillAtOnceAfterwards) {
    // fork copies just the calling thread, so the log is opened in the child and not before. The
    // child leaves by SIGKILL or _exit, so it runs no destructors of the fixture it was copied
    // with.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto log = AnswerLog::Open(path);
        if (!log) _exit(3);
        // Recorded as the result is shown; killed before the writer may have committed it.
        log->Record(Answer(AnswerScreen::Single, "Ana", 2, false, 1500));
        raise(SIGKILL);
        _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    auto log = AnswerLog::Open(path);
    ASSERT_TRUE(log);
    std::vector<AnswerRecord> rows = Stored(*log);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].event.given, "18");
}

// A journal left by a copy that was killed between its commit and the
// emptying of its journal, with a genuine repeat after the committed line,
// a last line cut short and the zeros of the rest of its pages; and the one
// shared journal of an earlier build, whose lines carry no number.
TEST_F(AnswerLogTest, AJournalLeftBehindKeepsWhatWasNotCommittedRepeatsIncluded) {
    const AnswerRecord committed{engine::WallClock::Now(), Answer(AnswerScreen::Duel, "Bo\tB\nC\\", 3, true, 700)};
    {
        auto log = AnswerLog::Open(path);
        log->Record(committed.event);
        ASSERT_TRUE(log->WaitWritten());
    }
    const AnswerRecord later{committed.time + 9, Answer(AnswerScreen::Multi, "Citra", 4, false, 1200)};
    const AnswerRecord earlier{committed.time + 20, Answer(AnswerScreen::Single, "Dewi", 5, true, 800)};
    auto withoutNumber = [](const AnswerRecord& r) {
        const std::string line = AnswerJournal::Encode(0, r);
        return line.substr(line.find('\t') + 1);
    };
    // Number 1 is in the database already and must not come in again. Numbers 2 and 3 hold the
    // same answer and both count. Number 4 is cut after 20 characters and is dropped with the
    // zeros behind it.
    storetest::WriteBytes(path + "-answers-0", AnswerJournal::Encode(1, committed) + AnswerJournal::Encode(2, later) +
                                                   AnswerJournal::Encode(3, later) +
                                                   AnswerJournal::Encode(4, later).substr(0, 20) +
                                                   std::string(4096, '\0'));
    // The committed answer stands here too, with no number to know it by, and still must not be
    // stored twice. Dewi's is new.
    storetest::WriteBytes(path + "-answers", withoutNumber(committed) + withoutNumber(earlier));

    auto log = AnswerLog::Open(path);
    std::vector<AnswerRecord> rows = Stored(*log);
    // One row was committed, one comes from the shared journal and two from the numbered one. Dewi
    // at +20 seconds stands before Citra at +9, so the order is that of taking in, not of time.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].event.player, "Bo\tB\nC\\");
    EXPECT_EQ(rows[1].event.player, "Dewi");
    EXPECT_EQ(rows[2].event.player, "Citra");
    EXPECT_EQ(rows[2].time, later.time);
    EXPECT_EQ(rows[3].event.player, "Citra");
    EXPECT_TRUE(AnswerJournal::Parse(storetest::ReadBytes(path + "-answers-0")).empty());
    EXPECT_FALSE(std::filesystem::exists(path + "-answers"));
}

// Killed while the file would take no commit (another program holds it):
// the same answer given three times is kept three times.
TEST_F(AnswerLogTest, RepeatsLeftInTheJournalOfAKilledCopyAreAllKept) {
    const AnswerEvent same = Answer(AnswerScreen::Single, "Ana", 8, false, 1500);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto log = AnswerLog::Open(path);
        if (!log) _exit(3);
        log->Record(same);
        if (!log->WaitWritten(5000)) _exit(4);
        // BEGIN IMMEDIATE on a second connection takes SQLite's write lock at once, so the log
        // cannot commit the next two answers. The kill ends this connection too, which frees the
        // file for the parent.
        sqlite3* other = nullptr;
        if (sqlite3_open(path.c_str(), &other) != SQLITE_OK ||
            sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(5);
        log->Record(same);
        log->Record(same);
        raise(SIGKILL);
        _exit(6);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    auto log = AnswerLog::Open(path);
    // The clock did not move in the child, so the three answers are equal down to the time;
    // telling repeats by content alone would lose some.
    EXPECT_EQ(Stored(*log).size(), 3u);
}

// Two copies at once each write a journal of their own, and a third that
// starts and quits takes neither away: no copy's mapped pages are cut.
TEST_F(AnswerLogTest, CopiesAtOnceEachHaveAJournalOfTheirOwn) {
    auto first = AnswerLog::Open(path);
    // Not waited for, so this answer may still be in the first journal when the second log opens,
    // which must not take it for a leftover.
    first->Record(Answer(AnswerScreen::Single, "Ana", 1, true, 900));
    auto second = AnswerLog::Open(path);
    second->Record(Answer(AnswerScreen::Single, "Budi", 1, true, 900));
    ASSERT_TRUE(first->WaitWritten() && second->WaitWritten());
    AnswerLog::Open(path).reset();
    first->Record(Answer(AnswerScreen::Single, "Ana", 2, true, 900));
    second->Record(Answer(AnswerScreen::Single, "Budi", 2, true, 900));
    ASSERT_TRUE(first->WaitWritten() && second->WaitWritten());
    EXPECT_EQ(Stored(*first).size(), 4u);
    EXPECT_TRUE(std::filesystem::exists(path + "-answers-0"));
    EXPECT_TRUE(std::filesystem::exists(path + "-answers-1"));
}

} // namespace
} // namespace kalova

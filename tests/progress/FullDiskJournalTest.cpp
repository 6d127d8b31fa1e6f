// The answer journal on a disk that fills up: its room is reserved before it
// is mapped, so filling it never kills the game, and where the room cannot
// be had, answers go straight to the file and wait there for space.
#include "progress/AnswerLog.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include "engine/PreferenceStore.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/SmallDisk.h"

namespace kalova {
namespace {

AnswerEvent Answer(int n) {
    AnswerEvent e;
    e.screen = AnswerScreen::Single;
    e.player = "Ana";
    e.mode = QuestionMode::Input;
    e.question = std::to_string(n) + "+1";
    e.expected = std::to_string(n + 1);
    e.given = e.expected;
    e.correct = true;
    e.milliseconds = n;
    return e;
}

int64_t StoredAnswers(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM answer_log", -1, &count, nullptr);
    const int64_t n = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return n;
}

// The problems reported once the writer has tried, within `seconds`.
std::vector<engine::StoreProblem> ProblemsWithin(int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
        if (auto problems = engine::TakeNewStoreProblems(); !problems.empty()) return problems;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

class FullDiskJournal : public ::testing::Test {
protected:
    storetest::TempFolder folder;
    std::string path = folder.File("disk/prefs.db");
};

TEST_F(FullDiskJournal, AJournalFilledOnAFullDiskKillsNothingAndLosesNothing) {
    testing::SmallDisk disk(folder.File("disk"), 48);
    if (!disk.Ready()) GTEST_SKIP() << "needs mount namespaces";
    constexpr int kAnswers = 90000; // more than the journal holds
    {
        auto log = AnswerLog::Open(path);
        ASSERT_TRUE(log);
        ASSERT_TRUE(log->WaitWritten(5000));
        disk.Fill();
        for (int i = 0; i < kAnswers; ++i) log->Record(Answer(i));
        EXPECT_FALSE(log->WaitWritten(100)) << "the full disk took a commit";
        EXPECT_EQ(ProblemsWithin(10), std::vector{engine::StoreProblem::DiskFull}) << "the player is told why";
        disk.Free();
        EXPECT_TRUE(log->WaitWritten(20000)) << "tried again once there was room";
    }
    EXPECT_EQ(StoredAnswers(path), kAnswers);
}

TEST_F(FullDiskJournal, WithoutRoomForAJournalAnswersGoStraightToTheFile) {
    testing::SmallDisk disk(folder.File("disk"), 3); // less than a journal's room
    if (!disk.Ready()) GTEST_SKIP() << "needs mount namespaces";
    auto log = AnswerLog::Open(path);
    ASSERT_TRUE(log);
    for (int i = 0; i < 3; ++i) log->Record(Answer(i));
    ASSERT_TRUE(log->WaitWritten(5000));
    EXPECT_EQ(StoredAnswers(path), 3);
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("disk")))
        EXPECT_EQ(std::filesystem::file_size(entry.path()) > 1000000, false) << entry.path();

    disk.Fill();
    log->Record(Answer(3));
    EXPECT_FALSE(log->WaitWritten(100));
    disk.Free();
    EXPECT_TRUE(log->WaitWritten(10000));
    EXPECT_EQ(StoredAnswers(path), 4);
}

} // namespace
} // namespace kalova

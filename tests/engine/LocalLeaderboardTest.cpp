/*
 * Runs the local leaderboard on a SQLite file in a temporary folder, or in memory, and checks its
 * ranking, what survives a reopen, and how it shares a file with the preference store. A board
 * takes no player name with a score but asks a name source given when it is opened, so the tests
 * change a string which that source reads before each report. Dates come from WallClock, which the
 * tests move by hand. SignIn has to come before ReportScore, or the report is refused.
 */
#include "engine/LocalLeaderboard.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/WallClock.h"
#include "tests/engine/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <tuple>

using engine::LeaderboardEntry;
using engine::LocalLeaderboard;
using engine::WallClock;
using storetest::LogCatcher;
using storetest::TempFolder;
using testing::ElementsAre;

namespace engine {
// Lives in the entry's own namespace so that the vector comparison and the gMock matchers find it
// by argument-dependent lookup. The date counts too, so a right score with the wrong time fails.
bool operator==(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    return std::tie(a.playerName, a.score, a.date) == std::tie(b.playerName, b.score, b.date);
}
// GoogleTest finds this by the same lookup and uses it to print entries in failure messages.
void PrintTo(const LeaderboardEntry& e, std::ostream* out) {
    *out << "{" << e.playerName << ", " << e.score << ", " << e.date << "}";
}
} // namespace engine

namespace {

const std::string kBoard = "CgkI7c2k3sUMEAIQAQ";

// Reports `score` for `player` one minute after the last report; true when the service took it.
bool ReportAs(LocalLeaderboard& board, std::string& playerName, const std::string& player, int64_t score,
              const std::string& leaderboard = kBoard) {
    // The clock moves before the report, so after a start at 10:00 the first report is dated
    // 10:01, the second 10:02.
    WallClock::Advance(60);
    // Must be the very string the board's name source reads; a copy would leave the board with the
    // old name.
    playerName = player;
    int calls = 0;
    bool result = false;
    // The callback has to run before ReportScore returns, and exactly once: it writes to locals of
    // this function, and the count is checked straight after.
    board.ReportScore(leaderboard, score, [&](bool ok) {
        result = ok;
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    return result;
}

} // namespace

TEST(Leaderboard, KeepsEachPlayersBestFirstAcrossReopen) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    std::string playerName;
    auto nameSource = [&] { return playerName; };
    WallClock::SetNow(WallClock::Join({2026, 12, 23, 10, 0, 0}));
    LogCatcher log;
    {
        // The inner scope closes this board, so the entries compared below are read back from the
        // file.
        auto board = LocalLeaderboard::Open(path, nameSource);
        bool signedIn = false;
        board->SignIn([&](bool ok) { signedIn = ok; });
        EXPECT_TRUE(signedIn);
        EXPECT_TRUE(board->IsSignedIn());

        EXPECT_TRUE(ReportAs(*board, playerName, "Budi", 1200));                 // 10:01
        EXPECT_TRUE(ReportAs(*board, playerName, "Sari", 5000));                 // 10:02
        EXPECT_TRUE(ReportAs(*board, playerName, "Adi", 3000));                  // 10:03
        EXPECT_TRUE(ReportAs(*board, playerName, "Budi", 800));                  // 10:04, below his best
        EXPECT_TRUE(ReportAs(*board, playerName, "Sari", 7000));                 // 10:05, a new best
        EXPECT_TRUE(ReportAs(*board, playerName, "Dewi", 3000));                 // 10:06, ties Adi later
        EXPECT_TRUE(ReportAs(*board, playerName, "Budi", 99999, "other-board")); // 10:07
    }
    // Each row keeps the date of the player's best: Sari's moves to 10:05 with her 7000, while
    // Budi's 800 changes neither his 1200 nor his 10:01. Adi and Dewi tie at 3000, and the earlier
    // report stands first.
    const std::vector<LeaderboardEntry> expected = {
        {"Sari", 7000, "2026-12-23 10:05:00"},
        {"Adi", 3000, "2026-12-23 10:03:00"},
        {"Dewi", 3000, "2026-12-23 10:06:00"},
        {"Budi", 1200, "2026-12-23 10:01:00"},
    };
    auto reopened = LocalLeaderboard::Open(path, nameSource);
    EXPECT_EQ(reopened->Entries(kBoard), expected);
    EXPECT_THAT(reopened->Entries("other-board"), ElementsAre(LeaderboardEntry{"Budi", 99999, "2026-12-23 10:07:00"}));
    EXPECT_THAT(reopened->Entries("no-such-board"), ElementsAre());
    EXPECT_FALSE(reopened->IsSignedIn()) << "sign-in lasts one run";
    EXPECT_THAT(log.lines, ElementsAre());
}

TEST(Leaderboard, SharesThePreferenceFileWithoutTouchingPreferences) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    std::string playerName = "Budi";
    LogCatcher log;
    {
        auto prefs = engine::OpenSqlitePreferenceStore(path);
        auto board = LocalLeaderboard::Open(path, [&] { return playerName; });
        ASSERT_TRUE(prefs->SetString("userName", "Budi"));
        board->SignIn({});
        EXPECT_TRUE(ReportAs(*board, playerName, "Budi", 4200));
        ASSERT_TRUE(prefs->SetInt("userCoin", 30));
    }
    // Opened in the opposite order from before, so each of the two has met a file the other opened
    // first. Nothing is reported here, so an empty name source will do.
    auto board = LocalLeaderboard::Open(path, {});
    auto prefs = engine::OpenSqlitePreferenceStore(path);
    EXPECT_EQ(prefs->GetString("userName"), "Budi");
    EXPECT_EQ(prefs->GetInt("userCoin"), 30);
    ASSERT_EQ(board->Entries(kBoard).size(), 1u);
    EXPECT_EQ(board->Entries(kBoard)[0].score, 4200);
    EXPECT_THAT(log.lines, ElementsAre()) << "neither took the other's table for a bad file";
    // Both connections are still open, which is why SQLite's -shm and -wal files stand beside the
    // database. A copy moved aside would show up as a further name.
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.db", "prefs.db-shm", "prefs.db-wal"));
}

TEST(Leaderboard, AScoreTableOfAnotherShapeLeavesTheOpenPreferencesAlone) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // A profile (it carries the game's id) whose score table a later build made otherwise.
    sqlite3_exec(db, "PRAGMA application_id = 1263294017; CREATE TABLE leaderboard_score (x)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);

    std::string playerName = "Budi";
    LogCatcher log;
    {
        // The preferences are opened first, so the file is in use when the board meets a table it
        // can't work with. The board then falls back to memory, with one log line, and leaves the
        // file in place.
        auto prefs = engine::OpenSqlitePreferenceStore(path);
        EXPECT_TRUE(prefs->SetInt("userCoin", 12));
        auto board = LocalLeaderboard::Open(path, [&] { return playerName; });
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_THAT(log.lines[0], testing::HasSubstr("in memory only"));
        board->SignIn({});
        EXPECT_TRUE(ReportAs(*board, playerName, "Budi", 300)) << "kept for this run";
        EXPECT_EQ(board->Entries(kBoard).size(), 1u);
        EXPECT_TRUE(prefs->SetInt("userCoin", 13));
    }
    // Reading 13 and not 12 shows that the write made after the board fell back still reached the
    // file at this path.
    EXPECT_EQ(engine::OpenSqlitePreferenceStore(path)->GetInt("userCoin"), 13);
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.db")) << "nothing was moved aside";
}

// A refused report still calls back once, with false, as ReportAs checks, and the score isn't kept
// for later.
TEST(Leaderboard, ReportBeforeSignInFails) {
    std::string playerName = "Budi";
    auto board = LocalLeaderboard::InMemory([&] { return playerName; });
    EXPECT_FALSE(board->IsSignedIn());
    EXPECT_FALSE(ReportAs(*board, playerName, "Budi", 500));
    EXPECT_THAT(board->Entries(kBoard), ElementsAre());
}

// No name source or clock is set here, so the test checks the number of entries and not their name
// or date.
TEST(Leaderboard, CurrentIsALocalOneUntilSet) {
    auto& board = engine::Leaderboard::Current();
    bool reported = false;
    board.SignIn({});
    board.ReportScore(kBoard, 10, [&](bool ok) { reported = ok; });
    EXPECT_TRUE(reported);
    EXPECT_EQ(board.Entries(kBoard).size(), 1u);
}

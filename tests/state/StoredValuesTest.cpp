// What the game shows is what the file holds: changes are read-change-write
// against the file, another copy of the game on the same profile is never
// overruled by stale memory, and a write the disk refused shows as made and
// is kept once the disk takes writes again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include "engine/PreferenceStore.h"
#include "engine/SqliteDatabase.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/WallClock.h"
#include "state/GameController.h"
#include "tests/engine/StoreTestSupport.h"

using namespace kalova;
using engine::PreferenceStore;
using testing::HasSubstr;

namespace {

// Two connections to one file: file_ is the store the game code uses, other_ is a plain SQLite
// handle playing a second copy of the game. A test changes a value through other_ and then checks
// that GameController works from the file, comparing its static fields with what the file holds.
class StoredValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = engine::SqlitePreferenceStore::Open(folder_.File("prefs.db"));
        ASSERT_TRUE(store);
        // Taken before the move, since store gives up ownership on the next line. The pointer
        // holds only until TearDown replaces the current store.
        file_ = store.get();
        PreferenceStore::SetCurrent(std::move(store));
        ASSERT_EQ(sqlite3_open(folder_.File("prefs.db").c_str(), &other_), SQLITE_OK);
        engine::WallClock::SetNow(engine::WallClock::Join({2026, 12, 23, 10, 0, 0}));
        // Mode and level pick the entries the score tests read: Choice at level 3 is the key
        // scoreChoice_3 and the element arrScores_Choice[3].
        GameController::SetMode(QuestionMode::Choice);
        GameController::SetLevel(3);
    }
    void TearDown() override {
        sqlite3_close(other_);
        PreferenceStore::SetCurrent(nullptr);
    }
    // What another copy of the game reads from the file ("" when absent).
    std::string OtherCopyReads(const std::string& key) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(other_, "SELECT value FROM preference WHERE key = ?1", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string value;
        // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into
        // value first.
        if (sqlite3_step(query) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
        return value;
    }
    // A write by another copy of the game on the same profile.
    void OtherCopyWrites(const std::string& key, const std::string& kind, const std::string& sqlValue) {
        // sqlValue is pasted in as an SQL literal: numbers go bare (9000), while strings must
        // bring their own single quotes ('2026-12-23 10:10:00'). An existing row with the same key
        // and kind is overwritten.
        const std::string sql = "INSERT INTO preference VALUES ('" + key + "', '" + kind + "', " + sqlValue +
                                ") ON CONFLICT (key, kind) DO UPDATE SET value = excluded.value";
        ASSERT_EQ(sqlite3_exec(other_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other_);
    }
    void DiskTurnsReadOnly() {
        // query_only belongs to one connection, so the game's writes are refused while other_ can
        // still read what is really in the file.
        ASSERT_EQ(sqlite3_exec(file_->Database().Handle(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }

    storetest::TempFolder folder_;
    engine::SqlitePreferenceStore* file_ = nullptr;
    sqlite3* other_ = nullptr;
};

TEST_F(StoredValuesTest, ABetterBestThatAnotherCopyKeptIsNeverReplaced) {
    GameController::AddScores_Current(5000);
    OtherCopyWrites("scoreChoice_3", "int", "9000");
    // 7000 beats the 5000 this copy wrote but not the 9000 now in the file, so a comparison with
    // memory alone would lower the best. 9500 then beats both.
    GameController::AddScores_Current(7000);
    EXPECT_EQ(file_->GetInt("scoreChoice_3"), 9000);
    EXPECT_EQ(GameController::arrScores_Choice[3], 9000) << "the screens show the stored best";
    GameController::AddScores_Current(9500);
    EXPECT_EQ(file_->GetInt("scoreChoice_3"), 9500);
}

TEST_F(StoredValuesTest, AChestAnotherCopyOpenedIsNotPaidAgainWithinItsInterval) {
    ASSERT_TRUE(GameController::ClaimChest(0, 3600, 70));
    EXPECT_EQ(GameController::LoadUserCoin(), 70);
    EXPECT_EQ(GameController::m_DateTimeChest, "2026-12-23 10:00:00");

    // The other copy opened it ten minutes later and got 91 coins.
    OtherCopyWrites("timeChest", "string", "'2026-12-23 10:10:00'");
    OtherCopyWrites("userCoin", "int", "161");
    // 11:05 is 65 minutes after this copy's own claim but only 55 after the other copy's at 10:10,
    // so the 3600 seconds have not passed for the stored time. The refused claim still brings
    // coins and time up to date in memory.
    engine::WallClock::SetNow(engine::WallClock::Join({2026, 12, 23, 11, 5, 0}));
    EXPECT_FALSE(GameController::ClaimChest(0, 3600, 80));
    EXPECT_EQ(GameController::userCoin, 161);
    EXPECT_EQ(GameController::m_DateTimeChest, "2026-12-23 10:10:00");

    // Exactly 3600 seconds after 10:10: the end of the interval already counts as open. 161 + 80
    // gives 241, and the golden chest's 300 makes 541.
    engine::WallClock::SetNow(engine::WallClock::Join({2026, 12, 23, 11, 10, 0}));
    EXPECT_TRUE(GameController::ClaimChest(0, 3600, 80));
    EXPECT_EQ(file_->GetInt("userCoin"), 241);
    EXPECT_TRUE(GameController::ClaimChest(1, 14400, 300)) << "the golden chest keeps its own time";
    EXPECT_EQ(GameController::LoadUserCoin(), 541);
}

TEST_F(StoredValuesTest, PurchasesPayFromTheStoredCoins) {
    GameController::SaveUserCoin(120);
    OtherCopyWrites("userCoin", "int", "90"); // the other copy spent some meanwhile
    // The 120 saved by this copy would cover the price, the 90 in the file does not. Nothing is
    // unlocked, and userCoin follows the file.
    EXPECT_FALSE(GameController::SpendUserCoin(100));
    EXPECT_FALSE(GameController::UnlockLevelFor(4, 100));
    EXPECT_EQ(file_->GetInt("lockedChoice_4"), 0);
    EXPECT_EQ(GameController::userCoin, 90);

    OtherCopyWrites("userCoin", "int", "250");
    ASSERT_TRUE(GameController::UnlockLevelFor(4, 100));
    EXPECT_EQ(file_->GetInt("lockedChoice_4"), 1);
    EXPECT_EQ(GameController::arrLocked_Choice[4], 1);
    GameController::AddUserCoin(5);
    // 250 - 100 for the level + 5 added.
    EXPECT_EQ(file_->GetInt("userCoin"), 155);
}

TEST_F(StoredValuesTest, ARefusedWriteShowsAsMadeAndIsKeptOnceTheDiskTakesWritesAgain) {
    GameController::AddScores_Current(5000);
    GameController::SetUserName("Budi");
    GameController::SaveUserCoin(300);
    GameController::SetPlayer1("Sari");
    (void)engine::TakeNewStoreProblems();
    // Earlier problems have just been taken, so the list checked further down holds only what the
    // refused writes add.
    DiskTurnsReadOnly();

    storetest::LogCatcher log;
    GameController::AddScores_Current(8000);
    EXPECT_EQ(GameController::arrScores_Choice[3], 8000);
    EXPECT_THAT(log.lines, testing::Contains(HasSubstr("scoreChoice_3 is not saved yet")));

    GameController::SetUserName("Joko");
    EXPECT_EQ(GameController::userName, "Joko");
    GameController::SetPlayer1("Wati");
    EXPECT_EQ(GameController::m_player1, "Wati");
    EXPECT_TRUE(GameController::UnlockLevelFor(2, 100));
    EXPECT_EQ(GameController::arrLocked_Choice[2], 1);
    EXPECT_TRUE(GameController::ClaimChest(0, 3600, 70));
    EXPECT_NE(GameController::m_DateTimeChest, "");
    GameController::AddUserCoin(50);
    EXPECT_EQ(GameController::userCoin, 300 - 100 + 70 + 50);
    // Many writes were refused by now, yet the problem is told once, not once per write.
    EXPECT_EQ(engine::TakeNewStoreProblems(), std::vector{engine::StoreProblem::WriteFailed});
    EXPECT_EQ(OtherCopyReads("userCoin"), "300") << "not on disk yet";

    ASSERT_EQ(sqlite3_exec(file_->Database().Handle(), "PRAGMA query_only = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(storetest::RefreshUntilTold(*file_, engine::StoreProblem::KeptAgain));
    // 300 - 100 + 70 + 50: the file receives the sum of the changes made while it refused writes.
    EXPECT_EQ(OtherCopyReads("userCoin"), "320");
    EXPECT_EQ(OtherCopyReads("userName"), "Joko");
    EXPECT_EQ(OtherCopyReads("player_1"), "Wati");
    EXPECT_EQ(OtherCopyReads("scoreChoice_3"), "8000");
}

} // namespace

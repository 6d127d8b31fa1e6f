// When progress cannot be kept the game says so once, in its own dialog and
// the player's language, over whatever screen is shown, plays on, and says
// when what waited is kept after all.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <chrono>
#include <thread>
#include "engine/Dropdown.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneManager.h"
#include "engine/SqliteDatabase.h"
#include "engine/SqlitePreferenceStore.h"
#include "locale/TextTable.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

// Runs the screens on a SQLite profile that refuses writes and follows what the player is told
// about it. SetUp stores a language, a name and 50 coins, blocks further writes and makes the
// store the current one. One test goes from a refused write to its recovery through Refresh, while
// the other two report a problem directly and look at the dialog. All of them advance the game a
// little before they expect panelNotice.
class ProfileNoticeTest : public ScreenTest {
protected:
    // A profile of an Indonesian player on a disk that stops taking writes.
    void SetUp() override {
        ScreenTest::SetUp();
        auto store = engine::SqlitePreferenceStore::Open(folder_.File("prefs.db"));
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString("Language", "id"));
        ASSERT_TRUE(store->SetString("userName", "Budi"));
        ASSERT_TRUE(store->SetInt("userCoin", 50));
        // With query_only on, SQLite refuses changes through this connection but still answers
        // reads. It has to come after the three values above, whose writes would otherwise fail.
        ASSERT_EQ(sqlite3_exec(store->Database().Handle(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        engine::PreferenceStore::SetCurrent(std::move(store));
    }
    void TearDown() override {
        ScreenTest::TearDown();
        // The store is given up while folder_ still exists: the folder is deleted with the
        // fixture, which outlives TearDown.
        engine::PreferenceStore::SetCurrent(nullptr);
    }
    // The entry the language choice shows.
    static int ShownLanguage() {
        int shown = -1;
        engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
            if (auto* choice = o.GetComponent<engine::Dropdown>(); choice && o.name() == "dropdownLanguage")
                shown = choice->value();
        });
        return shown;
    }
    storetest::TempFolder folder_;
};

TEST_F(ProfileNoticeTest, ARefusedWriteIsToldOnceInThePlayersLanguageUntilItIsKept) {
    Load("MenuScene");
    EXPECT_EQ(Value("visible panelNotice"), "false");

    Ok("tap buttonPlayerInfo");
    Ok("type inputUserName Joko");
    Ok("advance 0.1");
    ASSERT_EQ(Value("visible panelNotice"), "true");
    EXPECT_EQ(Value("text textNoticeTitle"), LookupText("id", "profile_notice_title"));
    EXPECT_EQ(Value("text textNoticeMessage"), LookupText("id", "profile_write_failed"));
    // Guards against an Indonesian entry that merely repeats the English one, which the comparison
    // above would let through.
    EXPECT_NE(Value("text textNoticeMessage"), LookupText("en", "profile_write_failed"));
    EXPECT_EQ(Value("text textUserName"), "Joko") << "the new name shows, with the notice that it is not kept yet";
    Ok("tap buttonCloseNotice");
    EXPECT_EQ(Value("visible panelNotice"), "false");

    // The chest opens and its coins show, waiting with the name; no second notice.
    Ok("tap buttonChestCommon");
    Ok("tap buttonOpenChest");
    Ok("advance 0.1");
    EXPECT_EQ(Value("visible panelNotice"), "false");
    EXPECT_EQ(Value("visible panelChestOpen"), "true");
    // The chest's amount is not fixed here, so the test only asks that the 50 has changed and
    // keeps the shown number to compare with the file at the end.
    EXPECT_NE(Value("text textUserCoin"), "50");
    const std::string coins = Value("text textUserCoin");

    // The file takes writes again: what waited is kept, and the player is told so.
    auto& store = static_cast<engine::SqlitePreferenceStore&>(engine::PreferenceStore::Current());
    ASSERT_EQ(sqlite3_exec(store.Database().Handle(), "PRAGMA query_only = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    // Ends as soon as the message appears and gives up after 200 rounds, at least 10 seconds of
    // sleeping at 50 ms each; the checks below then fail.
    for (int i = 0; i < 200 && Value("text textNoticeMessage") != LookupText("id", "profile_kept_again"); ++i) {
        store.Refresh();
        Ok("advance 0.1");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(Value("visible panelNotice"), "true");
    EXPECT_EQ(Value("text textNoticeMessage"), LookupText("id", "profile_kept_again"));
    // A second store opened on the same file shows what was really written, not what the running
    // one still holds in memory.
    auto reopened = engine::SqlitePreferenceStore::Open(folder_.File("prefs.db"));
    EXPECT_EQ(reopened->GetString("userName"), "Joko");
    EXPECT_EQ(std::to_string(reopened->GetInt("userCoin")), coins);
}

TEST_F(ProfileNoticeTest, AFullDiskIsToldAsSuchInBothLanguages) {
    Load("MenuScene");
    engine::ReportStoreProblem(engine::StoreProblem::DiskFull);
    Ok("advance 0.1");
    ASSERT_EQ(Value("visible panelNotice"), "true");
    EXPECT_EQ(Value("text textNoticeMessage"), LookupText("id", "profile_disk_full"));
    // The wording is spelled out because a comparison with the table alone would accept whatever
    // text it held.
    EXPECT_EQ(LookupText("en", "profile_disk_full"),
              "The disk is full: progress is not being kept. Free some space and it will be kept again.");
    EXPECT_NE(LookupText("id", "profile_disk_full"), LookupText("en", "profile_disk_full"));
}

TEST_F(ProfileNoticeTest, ANoticeComesOverAnyScreenAndEscapeClosesItFirst) {
    Load("MenuScene");
    Ok("tap buttonSingle");
    Ok("advance 0.1");
    ASSERT_EQ(Value("scene"), "SingleScene");
    engine::ReportStoreProblem(engine::StoreProblem::NotKept);
    Ok("advance 0.1");
    ASSERT_EQ(Value("visible panelNotice"), "true");
    EXPECT_EQ(Value("text textNoticeMessage"), LookupText("id", "profile_not_kept"));
    Ok("key Escape");
    EXPECT_EQ(Value("visible panelNotice"), "false");
    EXPECT_EQ(Value("scene"), "SingleScene") << "the first Escape closes only the notice";
}

} // namespace
} // namespace kalova::testing

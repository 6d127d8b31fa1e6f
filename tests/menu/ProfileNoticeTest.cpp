// When progress cannot be kept the game says so once, in its own dialog and
// the player's language, over whatever screen is shown, and plays on.
#include <gtest/gtest.h>
#include <sqlite3.h>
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
        ASSERT_EQ(sqlite3_exec(store->Database().Handle(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        engine::PreferenceStore::SetCurrent(std::move(store));
    }
    void TearDown() override {
        ScreenTest::TearDown();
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

TEST_F(ProfileNoticeTest, AFailedWriteIsToldOnceInThePlayersLanguageAndTheGameGoesOn) {
    Load("MenuScene");
    EXPECT_EQ(Value("visible panelNotice"), "false");

    Ok("tap buttonPlayerInfo");
    Ok("type inputUserName Joko");
    Ok("advance 0.1");
    ASSERT_EQ(Value("visible panelNotice"), "true");
    EXPECT_EQ(Value("text textNoticeTitle"), LookupText("id", "profile_notice_title"));
    EXPECT_EQ(Value("text textNoticeMessage"), LookupText("id", "profile_write_failed"));
    EXPECT_NE(Value("text textNoticeMessage"), LookupText("en", "profile_write_failed"));
    EXPECT_EQ(Value("text textUserName"), "Budi") << "the screen shows the name the store kept";
    Ok("tap buttonCloseNotice");
    EXPECT_EQ(Value("visible panelNotice"), "false");

    // The chest cannot be kept either: no coins appear that are not stored, and no second notice.
    Ok("tap buttonChestCommon");
    Ok("tap buttonOpenChest");
    Ok("advance 0.1");
    EXPECT_EQ(Value("visible panelNotice"), "false");
    EXPECT_EQ(Value("visible panelChestOpen"), "false");
    EXPECT_EQ(Value("text textUserCoin"), "50");

    // A language the store cannot keep is not shown as chosen either.
    Ok("select dropdownLanguage 0");
    EXPECT_EQ(ShownLanguage(), 1) << "the choice shows the language the store kept";
    EXPECT_EQ(Value("text textLanguage"), LookupText("id", "language"));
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

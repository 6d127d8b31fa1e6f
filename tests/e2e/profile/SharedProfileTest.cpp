// Two copies of the game on one profile, each its own process, as a player
// who starts the game twice would have them.
#include <gtest/gtest.h>
#include <string>
#include "tests/e2e/GameProcess.h"

using kalova::testing::GameProcess;
using kalova::testing::TempPrefs;

namespace {

GameProcess Start(const TempPrefs& prefs, const std::string& seed) {
    return GameProcess({"--headless", "--prefs", prefs.path, "--seed", seed, "--now", "2026-12-23 10:00:00"});
}

TEST(SharedProfile, TwoCopiesShareTheChestsAndKeepEveryCoin) {
    TempPrefs prefs;
    GameProcess first = Start(prefs, "3");
    GameProcess second = Start(prefs, "4");
    EXPECT_EQ(second.Value("text textTimeChest"), "Open");

    first.Ok("tap buttonChestCommon");
    first.Ok("tap buttonOpenChest");
    const int common = std::stoi(first.Value("text textChestOpenCoin"));

    // The second copy still showed the chest as ready; opening it pays nothing and tells the wait.
    second.Ok("tap buttonChestCommon");
    second.Ok("tap buttonOpenChest");
    EXPECT_EQ(second.Value("visible panelChestOpen"), "false");
    EXPECT_EQ(second.Value("visible panelInfo"), "true");
    EXPECT_EQ(second.Value("text textInfoMessage"), "This chest will be available in 1h!");
    EXPECT_EQ(second.Value("text textTimeChest"), "1h");
    EXPECT_EQ(second.Value("text textUserCoin"), std::to_string(common));
    second.Ok("tap buttonCloseInfo");

    // Coins the second copy earns add to the first copy's.
    second.Ok("advance 2");
    second.Ok("tap buttonChestGolden");
    second.Ok("tap buttonOpenVideo");
    second.Ok("advance 5.5");
    ASSERT_EQ(second.Value("visible panelChestOpen"), "true");
    const int golden = std::stoi(second.Value("text textChestOpenCoin"));
    EXPECT_EQ(first.Value("pref-int userCoin"), std::to_string(common + golden));

    // The first copy draws it on its menu within a second, and no longer offers the golden chest.
    first.Ok("tap buttonCloseChestOpen");
    first.Ok("advance 1");
    EXPECT_EQ(first.Value("drawn textTimeChestGold"), "4h");
    EXPECT_EQ(first.Value("drawn textUserCoin"), std::to_string(common + golden));
    first.Ok("tap buttonChestGolden");
    EXPECT_EQ(first.Value("visible panelChestOpen"), "false");
    EXPECT_EQ(first.Send("tap buttonOpenVideo"), "err no buttonOpenVideo");
    EXPECT_EQ(second.Value("pref-int userCoin"), std::to_string(common + golden));
}

} // namespace

// A family on one PC: a language picked in one copy relabels the menu that stands open in the other, its mode
// buttons, its options card and the drop-down itself, as drawn.
TEST(SharedProfile, ALanguagePickedInOneCopyRelabelsTheOthersOpenMenu) {
    TempPrefs prefs;
    GameProcess first = Start(prefs, "3");
    GameProcess second = Start(prefs, "4");
    first.Ok("advance 0.5");
    ASSERT_EQ(first.Value("drawn textSingle"), "Single Player");

    second.Ok("select dropdownLanguage 1");
    first.Ok("until drawn textSingle \"Satu Pemain\" 10");
    EXPECT_EQ(first.Value("drawn textLanguage"), "Bahasa");
    EXPECT_EQ(first.Value("text textMoreOptions"), "Opsi lainnya");
    EXPECT_EQ(first.Value("text dropdownLanguage"), "Bahasa Indonesia");
}

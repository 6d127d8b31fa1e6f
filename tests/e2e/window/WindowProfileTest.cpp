// A profile that cannot be kept, as the player's window shows it: one notice
// over the menu, closed by Escape before anything else.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/window/VirtualDisplay.h"

namespace kalova::testing {
namespace {

TEST(WindowProfile, WithoutAHomeFolderTheWindowShowsTheNoticeAndEscapeClosesItFirst) {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    GameProcess game({"--seed", "7", "--now", "2026-12-23 10:00:00"});
    game.Ok("advance 0.1");
    EXPECT_EQ(game.Value("drawn textNoticeMessage"),
              "Your progress cannot be saved on this device: there is no folder the game may write to. You can play, "
              "but what you win or change now is lost when the game closes.");
    EXPECT_EQ(game.Value("drawn textUserName"), "Player") << "the menu is drawn beneath it";

    game.Ok("key Escape");
    game.Ok("advance 0.1");
    EXPECT_EQ(game.Send("drawn textNoticeMessage"), "err not on screen textNoticeMessage");
    EXPECT_EQ(game.Value("visible panelQuit"), "false") << "the first Escape closed only the notice";
    game.Ok("key Escape");
    game.Ok("advance 0.1");
    EXPECT_EQ(game.Value("visible panelQuit"), "true");
}

// Two windows on one profile, as a child who started the game twice has
// them: what one copy changes, the other draws within a second or so,
// without leaving its screen (bounded here at 5 s for a loaded machine).
TEST(WindowProfile, WhatAnotherCopyChangesIsDrawnInTheOtherWindowOnTheSameScreen) {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    TempPrefs prefs;
    GameProcess a({"--live", "--prefs", prefs.path, "--seed", "3", "--now", "2026-12-23 10:00:00"});
    GameProcess b({"--live", "--prefs", prefs.path, "--seed", "4", "--now", "2026-12-23 10:00:00"});
    b.Ok("until drawn textTimeChest Open 5");
    b.Ok("until drawn textUserCoin 0 5");

    a.Ok("tap buttonChestCommon");
    a.Ok("tap buttonOpenChest");
    a.Ok("until visible panelChestOpen 5");
    const std::string coins = a.Value("text textChestOpenCoin");
    b.Ok("until drawn textUserCoin " + coins + " 5");
    // Its clock set to the moment of the opening, so that the wait reads a whole hour; a loaded
    // machine may draw it a second later, when it reads 59 minutes.
    b.Ok("now " + Quote(a.Value("pref-string timeChest")));
    EXPECT_TRUE(b.Until("drawn textTimeChest",
                        [](const std::string& answer) { return answer == "ok 1h" || answer == "ok 59min"; }, 10));

    a.Ok("tap buttonCloseChestOpen");
    a.Ok("tap buttonPlayerInfo");
    a.Ok("type inputUserName Sari"); // and Return, which confirms it
    b.Ok("until drawn textUserName Sari 5");

    // A best and the total it gives, on the mode screen of the other window.
    b.Ok("tap buttonSingle");
    b.Ok("until drawn textUserScore 0 5");
    a.Ok("set-pref-int scoreChoice_0 91500");
    b.Ok("until drawn textUserScore 91,500 5");

    // And the duel's screens, whose header shows the name and the coins.
    b.Ok("tap buttonBack");
    b.Ok("until scene MenuScene 5");
    b.Ok("tap buttonDuel");
    b.Ok("until scene DuelScene 5");
    a.Ok("set-pref-int userCoin 777");
    b.Ok("until drawn textUserCoin 777 5");
}

} // namespace
} // namespace kalova::testing

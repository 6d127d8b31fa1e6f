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

} // namespace
} // namespace kalova::testing

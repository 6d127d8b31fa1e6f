// The device's other children on the menu of a real window: their chips are
// drawn under the name card, and one press, by keyboard here, switches to
// that child, whose menu then draws the others' chips.
#include <gtest/gtest.h>
#include <string>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/window/VirtualDisplay.h"

namespace kalova::testing {
namespace {

TEST(WindowPlayers, AChipOfAnotherChildIsDrawnAndOnePressSwitchesToThem) {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    TempPrefs prefs;
    GameProcess game({"--live", "--prefs", prefs.path, "--seed", "3", "--now", "2026-12-23 10:00:00"});
    game.Ok("tap buttonPlayerInfo");
    game.Ok("type inputUserName Ana");
    EXPECT_EQ(game.Value("add-player Budi"), "1");
    EXPECT_EQ(game.Value("add-player Citra"), "2");
    game.Ok("choose-player 0");
    game.Ok("until drawn textSwitchPlayer2 Citra 5");
    EXPECT_EQ(game.Value("drawn textSwitchPlayer1"), "Budi");
    EXPECT_EQ(game.Send("drawn textSwitchPlayer0"), "err not on screen textSwitchPlayer0") << "Ana plays";

    for (int i = 0; i < 40 && game.Value("focus") != "buttonSwitchPlayer2"; ++i) game.Ok("key Tab");
    ASSERT_EQ(game.Value("focus"), "buttonSwitchPlayer2");
    game.Ok("key Return");
    game.Ok("until drawn textUserName Citra 5");
    game.Ok("until drawn textSwitchPlayer0 Ana 5");
    EXPECT_EQ(game.Value("drawn textSwitchPlayer1"), "Budi");
    EXPECT_EQ(game.Value("players"), "2 Ana Budi Citra");
}

} // namespace
} // namespace kalova::testing

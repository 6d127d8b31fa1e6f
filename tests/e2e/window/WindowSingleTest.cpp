// A single-player run in a real window, in real time: the score drains at
// every fixed step, and the window must show it doing so.
#include <gtest/gtest.h>
#include <string>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/window/VirtualDisplay.h"

namespace kalova::testing {
namespace {

long Digits(const std::string& grouped) {
    std::string digits;
    for (char c : grouped)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stol(digits);
}

TEST(WindowSingle, TheDrawnScoreFollowsTheDrain) {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    TempPrefs prefs;
    GameProcess game({"--live", "--prefs", prefs.path, "--seed", "7", "--now", "2026-12-23 10:00:00"});
    game.Ok("tap buttonSingle");
    game.Ok("tap buttonModeChoice");
    game.Ok("tap 0");
    game.Ok("until scene SinglePlayScene 5");
    game.Ok("until hidden panelCountdown 6");

    // A second left alone: nothing but the score changes on this screen, and it drops 2 points at each of
    // the 50 fixed steps. Looking at the window between frames would wake the game, so it is looked at
    // only before and after.
    long before = Digits(game.Value("drawn textScore"));
    long framesBefore = std::stol(game.Value("frames"));
    game.Ok("wait 1");
    long after = Digits(game.Value("drawn textScore"));
    long frames = std::stol(game.Value("frames")) - framesBefore;
    EXPECT_NEAR(before - after, 100, 12) << "the drawn score drains 100 points a second";
    // A window drawn only when it woke for something else showed about one change a second.
    EXPECT_GE(frames, 40) << "the score was not drawn at each step that changed it";
    EXPECT_LE(frames, 62) << "at most once a frame";
    long held = Digits(game.Value("state intScore"));
    EXPECT_LE(held, after);
    EXPECT_LE(after - held, 10) << "the window shows the score of the last step or two";
}

} // namespace
} // namespace kalova::testing

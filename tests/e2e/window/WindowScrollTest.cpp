// A page taller than the window, as a player with the largest type meets it:
// the mouse wheel turned over the real window scrolls the progress page.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/window/VirtualDisplay.h"

namespace kalova::testing {
namespace {

// The output of a shell command, its last line without the newline.
std::string LastLine(const std::string& command) {
    std::string out, line;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) line = buffer;
        pclose(pipe);
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

float Top(GameProcess& game, const std::string& name) {
    const std::string where = game.Value("where " + name); // "X Y W H"
    return std::stof(where.substr(where.find(' ') + 1));
}

TEST(WindowScroll, TheMouseWheelOverTheWindowScrollsTheProgressPage) {
    std::string error;
    ASSERT_TRUE(EnsureDisplayOfItsOwn(error)) << error;
    if (LastLine("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (scripts/packages-test.txt)";
    TempPrefs prefs;
    GameProcess game({"--live", "--prefs", prefs.path, "--seed", "3", "--now", "2026-12-23 10:00:00"});
    game.Ok("set-pref-int TextSize 2");
    game.Ok("tap buttonProgress");
    game.Ok("until scene ProgressScene 5");
    const float top = Top(game, "textPlotTitle"), tabs = Top(game, "buttonTabOverview");

    const std::string window = LastLine("xdotool search --sync --pid " + std::to_string(game.pid()) + " 2>/dev/null");
    ASSERT_FALSE(window.empty()) << "no window of the game on the display";
    // Three notches towards the player, over the middle of the page (below the tabs whatever the window's size).
    LastLine("eval $(xdotool getwindowgeometry --shell " + window + ") && xdotool mousemove --window " + window +
             " $((WIDTH / 2)) $((HEIGHT * 3 / 5)) click --repeat 3 --delay 40 5");
    const auto scrolled = [&](const std::string&) { return Top(game, "textPlotTitle") <= top - 180; };
    EXPECT_TRUE(game.Until("where textPlotTitle", scrolled, 5))
        << "the page did not scroll three notches: the title is at " << Top(game, "textPlotTitle") << ", was " << top;
    EXPECT_EQ(Top(game, "buttonTabOverview"), tabs) << "the tabs stay where they are";
}

} // namespace
} // namespace kalova::testing

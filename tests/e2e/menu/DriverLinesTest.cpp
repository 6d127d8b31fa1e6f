// A script's lines reach the driver however the pipe delivers them: several in one
// write, or one while the game sleeps on an idle menu. Each gets its answer, and
// `until` answers at its condition or at its time-out, not when the next line comes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/e2e/GameProcess.h"

using kalova::testing::GameProcess;
using kalova::testing::TempPrefs;

namespace {

// Well above every time-out below: an answer later than this is one that waited for a line never sent.
constexpr double kAnswerWithin = 30;

struct Together {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> answers;
};

TEST(DriverLines, LinesWrittenTogetherToAnIdleLiveDeviceAreEachAnswered) {
    const Together cases[] = {
        {"a tap and the until it makes true",
         {"tap buttonChestCommon", "until visible buttonOpenChest 5"},
         {"ok", "ok"}},
        {"a tap and an until that never holds",
         {"tap buttonCloseChest", "until scene NoSuchScreen 2"},
         {"ok", "err timeout"}},
        {"an until already true, then a question", {"until scene MenuScene 5", "scene"}, {"ok", "ok MenuScene"}},
        {"two untils that time out back to back",
         {"until scene NoSuchScreen 1", "until visible noSuchThing 1"},
         {"err timeout", "err timeout"}},
    };
    TempPrefs prefs;
    GameProcess game({"--headless", "--live", "--prefs", prefs.path, "--seed", "11", "--now", "2026-12-23 10:00:00"});
    ASSERT_TRUE(game.Until("scene", [](const std::string& a) { return a == "ok MenuScene"; }));
    for (const Together& c : cases) {
        // Left alone first, so the lines arrive while the loop sleeps with nothing to draw.
        game.Ok("wait 1.5");
        EXPECT_EQ(game.SendTogether(c.lines, kAnswerWithin), c.answers) << c.what;
    }
}

} // namespace

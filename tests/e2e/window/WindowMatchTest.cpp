// A LAN match of three real windows on loopback, each device its own game
// process running the player's loop: every "NAME Correct!" must be drawn on
// every window, not only set in its text.
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/e2e/match/MatchTable.h"
#include "tests/e2e/window/VirtualDisplay.h"

namespace kalova::testing {
namespace {

constexpr int kChoice = 0;

// Plays six questions, each player in turn answering right (host first), nobody reaching the three that
// end it; every other device must see the answer's "NAME Correct!" drawn while it is on screen.
void EveryRightAnswerIsDrawnOnEveryDevice(const std::vector<bool>& windowed) {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    MatchTable table({"Ann", "Budi", "Citra"}, 7, windowed);
    table.OpenLobby();
    table.Settings(kChoice, 2, 3);
    table.StartMatch();

    for (int question = 1; question <= 6; ++question) {
        size_t answerer = size_t(question - 1) % table.size();
        std::string seen = "until drawn textMessage " + Quote(table.Name(answerer) + " Correct!") + " 5";
        // Asked of the host before it starts watching: a device answers one command at a time.
        const std::string right = table.RightButton(answerer);
        // The others watch while the answer is given; the message is on screen for half a second only.
        std::vector<std::future<std::string>> watching;
        for (size_t i = 0; i < table.size(); ++i)
            if (i != answerer)
                watching.push_back(std::async(std::launch::async, [&, i] { return table[i].Send(seen); }));
        // The answerer's two lines go in one write, as a script's do.
        EXPECT_EQ(table[answerer].SendTogether({"tap " + right, seen}), (std::vector<std::string>{"ok", "ok"}))
            << table.Name(answerer) << "'s own device, question " << question;
        for (size_t k = 0, i = 0; i < table.size(); ++i) {
            if (i != answerer) {
                EXPECT_EQ(watching[k++].get(), "ok") << table.Name(i) << "'s device, question " << question;
            }
        }
        table.UntilQuestion(question + 1);
    }
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].Value("drawn textScore"), "2/3");
}

TEST(WindowMatch, EveryRightAnswerIsDrawnOnEveryWindow) { EveryRightAnswerIsDrawnOnEveryDevice({true, true, true}); }

// A headless device sleeps on its own clock while the windows sleep in their event waits: its `until`
// must still answer at its condition, with its own answer given just before.
TEST(WindowMatch, WindowsAndAHeadlessDeviceEachSeeEveryRightAnswer) {
    EveryRightAnswerIsDrawnOnEveryDevice({true, false, true});
}

} // namespace
} // namespace kalova::testing

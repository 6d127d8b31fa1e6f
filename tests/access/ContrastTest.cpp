// Every text on every screen and dialog (labels, drop-downs, input fields)
// stands out from what is drawn behind it by a contrast ratio of at least
// 4.5:1, measured on the drawn frames: the background is read from the frame
// drawn without any text, under each word.
#include <gtest/gtest.h>
#include "tests/access/ContrastMeasure.h"

namespace kalova::testing {
namespace {

class Contrast : public DrawnScreens {};

TEST_F(Contrast, EveryTextIsAtLeastFourAndAHalfToOneAgainstWhatIsBehindIt) {
    int checked = 0;
    ForEveryScreen([&](const std::string& where) {
        const engine::test::Picture behind = Frame(false);
        ASSERT_TRUE(behind.ok());
        checked += ExpectEveryTextReadable(Texts(), behind, where);
    });
    EXPECT_GT(checked, 300) << "the walk reached too few texts to say much";
}

// The player's own line is the highlighted first row of the leaderboard.
TEST_F(Contrast, TheLeaderboardsOwnLineReads) {
    Load("MenuScene");
    Ok("tap buttonLeaderboard");
    Ok("advance 0.2");
    ASSERT_EQ(Value("count leaderboardRow0"), "1");
    EXPECT_GT(ExpectEveryTextReadable(Texts(), Frame(false), "leaderboard"), 3);
}

} // namespace
} // namespace kalova::testing

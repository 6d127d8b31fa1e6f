// The duel's rules alone: locks, who takes a question, games won and the tally.
#include "duel/DuelRound.h"
#include <gtest/gtest.h>

namespace kalova {
namespace {

using Outcome = DuelRound::Outcome;

// Both orders are tried, so the lock is shown to follow the player who missed. The second miss
// finds both players locked and asks for a new question, and NextQuestion then clears both locks.
TEST(DuelRound, AWrongAnswerLocksOnlyThatPlayerAndBothWrongEndTheQuestion) {
    for (int first : {0, 1}) {
        DuelRound round;
        round.Reset();
        EXPECT_EQ(round.Wrong(first), Outcome::StillOpen);
        EXPECT_TRUE(round.IsLocked(first));
        EXPECT_FALSE(round.IsLocked(1 - first));
        EXPECT_EQ(round.Wrong(first), Outcome::Ignored) << "a locked player's second answer counts for nothing";
        EXPECT_EQ(round.Right(first), Outcome::Ignored);
        EXPECT_EQ(round.Answers(first), 0);
        EXPECT_EQ(round.Wrong(1 - first), Outcome::NextQuestion);
        round.NextQuestion();
        EXPECT_FALSE(round.IsLocked(0));
        EXPECT_FALSE(round.IsLocked(1));
        EXPECT_EQ(round.Answers(0) + round.Answers(1), 0) << "a question nobody took costs nothing";
    }
}

TEST(DuelRound, TheOpponentOfALockedPlayerTakesTheQuestion) {
    DuelRound round;
    round.Reset();
    round.Wrong(0);
    EXPECT_EQ(round.Right(1), Outcome::NextQuestion);
    EXPECT_EQ(round.Answers(1), 1);
}

TEST(DuelRound, TheTenthRightAnswerWinsAndAgainKeepsTheTally) {
    DuelRound round;
    round.Reset();
    EXPECT_FALSE(round.HasHistory());
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(round.Right(1), Outcome::NextQuestion);
        round.NextQuestion();
    }
    // Player 0's point makes the count 1 to 9, so the zeros after Again prove that both counts are
    // cleared. No NextQuestion comes between this and player 1's winning answer: a right answer
    // locks nobody out.
    round.Right(0);
    EXPECT_EQ(round.Right(1), Outcome::Won);
    EXPECT_EQ(round.Wins(1), 1);
    EXPECT_EQ(round.Wins(0), 0);
    EXPECT_TRUE(round.HasHistory());

    round.Again();
    EXPECT_EQ(round.Answers(0), 0);
    EXPECT_EQ(round.Answers(1), 0);
    EXPECT_EQ(round.Wins(1), 1) << "games won are kept until the players leave";
    round.Reset();
    EXPECT_EQ(round.Wins(1), 0);
}

TEST(DuelRound, AShorterGameIsWonAtItsOwnCount) {
    // The constructor takes the number of right answers needed to win; without it the test above
    // needs ten. Two right answers by the same player end this game at the second.
    DuelRound round(2);
    round.Reset();
    EXPECT_EQ(round.Right(0), Outcome::NextQuestion);
    EXPECT_EQ(round.Right(0), Outcome::Won);
}

} // namespace
} // namespace kalova

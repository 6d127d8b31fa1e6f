// The match referee alone: judging what a player gave against the question
// asked, open and taken questions, one right answer per question, wrong marks,
// everybody wrong, players leaving, the winner and the coins.
#include "multi/play/MatchReferee.h"
#include <gtest/gtest.h>
#include <set>
#include "engine/Random.h"

namespace kalova {
namespace {

using Right = MatchReferee::Right;
using Wrong = MatchReferee::Wrong;

class MatchRefereeTest : public ::testing::Test {
protected:
    // Players are seated by address, so the pointer given here must be the one used in every later
    // call.
    void Seat(std::initializer_list<const int*> players) {
        for (const int* p : players) referee.Seat(p);
    }
    // Three points win, and level 0 sets the range the winner's coins are drawn from.
    MatchReferee referee{3, 0};
    // All three hold 0 on purpose: separate members have separate addresses, and a referee that
    // compared values would mix the players up.
    const int ann = 0, budi = 0, cy = 0; // the players, told apart by their addresses
};

TEST_F(MatchRefereeTest, WhatAPlayerGaveIsJudgedAgainstTheQuestionTheHostAsked) {
    using Verdict = MatchReferee::Verdict;
    using Given = MatchReferee::Given;
    // The first asks for option 2 and refuses typed digits; the second asks for digits and has no
    // option, hence -1. Digits are compared as text, which is why "42" misses "042".
    const MatchReferee::Expected option{false, "7", 2}, typed{true, "042", -1};
    struct Case {
        const char* what;
        MatchReferee::Expected asked;
        // In order: the question number answered, whether it was typed, the option, and the
        // digits. The question asked is number 4, so 3 is an older one and 5 one not asked yet.
        Given given;
        Verdict::Kind verdict;
    } cases[] = {
        {"the right option", option, {4, false, 2, ""}, Verdict::Scored},
        {"another option", option, {4, false, 1, ""}, Verdict::Marked},
        {"an option out of range", option, {4, false, 9, ""}, Verdict::Marked},
        {"digits where an option is asked", option, {4, true, -1, "7"}, Verdict::Ignored},
        {"the right option of an older question", option, {3, false, 2, ""}, Verdict::Ignored},
        {"the right option of a question not asked yet", option, {5, false, 2, ""}, Verdict::Ignored},
        {"the digits exactly", typed, {4, true, -1, "042"}, Verdict::Scored},
        {"the value without its leading zero", typed, {4, true, -1, "42"}, Verdict::Marked},
        {"nothing typed", typed, {4, true, -1, ""}, Verdict::Marked},
        {"an option where digits are asked", typed, {4, false, 0, ""}, Verdict::Ignored},
    };
    for (const Case& c : cases) {
        // A fresh referee for each row, so no mark or point carries over.
        MatchReferee judge{3, 0};
        judge.Seat(&ann);
        // The second player keeps the question open after a miss. With Ann alone, her wrong answer
        // would be everybody's, and the verdict would not be a plain Marked.
        judge.Seat(&budi);
        judge.Ask(4, c.asked);
        const Verdict v = judge.Judge(&ann, c.given, 0);
        EXPECT_EQ(v.kind, c.verdict) << c.what;
        EXPECT_EQ(judge.Score(&ann), c.verdict == Verdict::Scored ? 1 : 0) << c.what;
        // Only a scored answer closes the question; an ignored or marked one leaves it open for
        // Budi.
        EXPECT_EQ(judge.IsOpen(), c.verdict != Verdict::Scored) << c.what;
    }
}

// With nothing open, a wrong answer must not leave a mark either, or the player would be counted
// as having missed a question nobody asked.
TEST_F(MatchRefereeTest, NoAnswerCountsBeforeTheFirstQuestion) {
    Seat({&ann, &budi});
    EXPECT_EQ(referee.RightAnswer(&ann, 0).kind, Right::Ignored);
    EXPECT_EQ(referee.WrongAnswer(&ann), Wrong::Ignored);
    EXPECT_EQ(referee.Score(&ann), 0);
    EXPECT_FALSE(referee.Missed(&ann));
}

TEST_F(MatchRefereeTest, TheFirstRightAnswerTakesTheQuestionAndTheNextComesAMomentLater) {
    Seat({&ann, &budi});
    // RightAnswer and WrongAnswer take the verdict as given, so the expected answer can stay empty
    // here and in the tests below.
    referee.Ask(1, {});
    // The second argument is the time of the answer, from which the wait for the next question is
    // counted.
    const Right first = referee.RightAnswer(&budi, 10);
    EXPECT_EQ(first.kind, Right::Scored);
    EXPECT_EQ(first.score, 1);
    EXPECT_FALSE(referee.IsOpen());
    EXPECT_EQ(referee.RightAnswer(&ann, 10.1).kind, Right::Ignored) << "one right answer per question";
    EXPECT_EQ(referee.RightAnswer(&budi, 10.1).kind, Right::Ignored);
    EXPECT_EQ(referee.Score(&ann), 0);
    EXPECT_EQ(referee.Score(&budi), 1);
    EXPECT_FALSE(referee.NextQuestionDue(10.4));
    // The wait ends exactly at its limit: not yet due at 10.4, due at 10 plus the delay.
    EXPECT_TRUE(referee.NextQuestionDue(10 + MatchReferee::kNextQuestionDelay));
    referee.Ask(1, {});
    EXPECT_FALSE(referee.NextQuestionDue(20)) << "asking clears the pending question";
    EXPECT_EQ(referee.RightAnswer(&ann, 20).score, 1);
}

TEST_F(MatchRefereeTest, AWrongAnswerMarksThePlayerUntilTheNextQuestion) {
    Seat({&ann, &budi, &cy});
    referee.Ask(1, {});
    EXPECT_EQ(referee.WrongAnswer(&ann), Wrong::Marked);
    EXPECT_TRUE(referee.Missed(&ann));
    EXPECT_EQ(referee.RightAnswer(&ann, 0).kind, Right::Ignored) << "a marked player cannot take the question";
    EXPECT_EQ(referee.WrongAnswer(&budi), Wrong::Marked);
    // The third miss of three closes the question in the same call, so the caller learns from the
    // result that nobody is left to answer.
    EXPECT_EQ(referee.WrongAnswer(&cy), Wrong::EveryoneMissed);
    EXPECT_FALSE(referee.IsOpen());
    EXPECT_EQ(referee.Score(&ann) + referee.Score(&budi) + referee.Score(&cy), 0) << "nobody scores";
    referee.Ask(1, {});
    EXPECT_FALSE(referee.Missed(&ann));
    EXPECT_EQ(referee.RightAnswer(&ann, 0).kind, Right::Scored);
}

TEST_F(MatchRefereeTest, APlayerWhoLeavesIsNoLongerWaitedFor) {
    Seat({&ann, &budi, &cy});
    referee.Ask(1, {});
    referee.WrongAnswer(&ann);
    referee.WrongAnswer(&budi);
    EXPECT_FALSE(referee.CloseIfEveryoneMissed());
    // Leaving does not close the question by itself. The caller has to ask CloseIfEveryoneMissed
    // afterwards, and gets true just once, so it moves on once.
    referee.Leave(&cy);
    EXPECT_TRUE(referee.CloseIfEveryoneMissed());
    EXPECT_FALSE(referee.IsOpen());
    EXPECT_FALSE(referee.CloseIfEveryoneMissed()) << "a closed question is closed once";

    // With everybody gone there is nobody to miss.
    MatchReferee empty(3, 0);
    // With no players, "everyone missed" would hold trivially; the referee must not close the
    // question on that ground.
    empty.Ask(1, {});
    EXPECT_FALSE(empty.CloseIfEveryoneMissed());
}

TEST_F(MatchRefereeTest, AnAwayPlayerIsNotWaitedForAndKeepsItsPointsForItsReturn) {
    Seat({&ann, &budi, &cy});
    referee.Ask(1, {});
    EXPECT_EQ(referee.RightAnswer(&cy, 0).score, 1);
    referee.Ask(1, {});
    // Unlike Leave, being away keeps the seat and the score. Two of the three are still present,
    // so two misses are enough to close the question.
    referee.SetAway(&cy, true);
    referee.WrongAnswer(&ann);
    EXPECT_EQ(referee.WrongAnswer(&budi), Wrong::EveryoneMissed) << "the away player is not waited for";
    EXPECT_EQ(referee.Score(&cy), 1);

    referee.Ask(1, {});
    referee.SetAway(&cy, false);
    EXPECT_EQ(referee.RightAnswer(&cy, 1).score, 2) << "back with its points";

    // Everybody away: nobody is left to miss.
    referee.Ask(1, {});
    // Marks or not, an empty table never counts as everybody having missed, the same rule as for a
    // referee without players.
    for (const int* p : {&ann, &budi, &cy}) referee.SetAway(p, true);
    EXPECT_FALSE(referee.CloseIfEveryoneMissed());
}

TEST_F(MatchRefereeTest, TheWinScoreEndsTheMatchAndPaysTheWinner) {
    Seat({&ann, &budi});
    // Two rounds bring Ann to 2 points, one short of the win score, so the next right answer must
    // be the winning one.
    for (int i = 1; i < 3; ++i) {
        referee.Ask(1, {});
        ASSERT_EQ(referee.RightAnswer(&ann, i).kind, Right::Scored);
    }
    referee.Ask(1, {});
    const Right win = referee.RightAnswer(&ann, 5);
    EXPECT_EQ(win.kind, Right::Won);
    EXPECT_EQ(win.score, 3);
    EXPECT_TRUE(MatchReferee::IsPayable(win.coins));
    EXPECT_LE(win.coins, 19) << "level 1 pays 10 to 19";
    EXPECT_TRUE(referee.IsOver());
    // Ask has no effect once the match is over, so a late call cannot reopen it.
    referee.Ask(1, {});
    EXPECT_FALSE(referee.IsOpen()) << "no question after the match";
    EXPECT_EQ(referee.RightAnswer(&budi, 6).kind, Right::Ignored);
    EXPECT_EQ(referee.WrongAnswer(&budi), Wrong::Ignored);
    EXPECT_FALSE(referee.NextQuestionDue(100));
}

TEST(MatchRefereeCoins, EachLevelPaysItsWholeRangeAndAClientRefusesAnythingElse) {
    // A fixed seed makes the draws repeatable, so the check for the full range cannot fail by
    // chance from run to run.
    engine::Random::Seed(5);
    for (int level : {0, 9}) {
        std::set<int> paid;
        for (int i = 0; i < 3000; ++i) paid.insert(MatchReferee::DrawCoins(level));
        EXPECT_EQ(*paid.begin(), 10) << level;
        EXPECT_EQ(*paid.rbegin(), 5 * level + 19) << level;
        // Lowest, highest and count together prove there are no gaps: level 0 pays 10 to 19, which
        // is 10 values, and level 9 pays 10 to 64, which is 55.
        EXPECT_EQ(int(paid.size()), 5 * level + 10) << level;
    }
    // IsPayable is not told the level, so its bounds span both ranges drawn above: 10 at the
    // bottom and 5 * 9 + 19 = 64 at the top.
    for (int coins : {9, 65, -1, 1000}) EXPECT_FALSE(MatchReferee::IsPayable(coins)) << coins;
    for (int coins : {10, 64}) EXPECT_TRUE(MatchReferee::IsPayable(coins)) << coins;
}

} // namespace
} // namespace kalova

// The single-player run's rules alone: the drain, the cost of a wrong answer,
// running out and the extension, the finish and the score it offers.
#include "single/SingleRun.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>
#include "engine/Time.h"

namespace kalova {
namespace {

// The score clock for `seconds` of play in fixed steps, as the game loop runs it.
SingleRun::Clock Play(SingleRun& run, double seconds) {
    SingleRun::Clock last = SingleRun::Clock::Still;
    const long steps = std::lround(seconds / engine::Time::kFixedDeltaTime);
    for (long i = 0; i < steps; ++i) {
        SingleRun::Clock clock = run.Tick(float(engine::Time::kFixedDeltaTime));
        if (clock != SingleRun::Clock::Still) last = clock;
        if (clock == SingleRun::Clock::RanOut) break;
    }
    return last;
}

SingleRun Started(SingleRun::Rules rules = {}) {
    SingleRun run(rules);
    run.Reset();
    run.Begin();
    run.NextQuestion();
    return run;
}

TEST(SingleRun, NothingDrainsBeforeTheCountdownEndsAndThirtySecondsCostThreeThousand) {
    SingleRun run;
    run.Reset();
    EXPECT_EQ(Play(run, 3), SingleRun::Clock::Still);
    EXPECT_EQ(run.Score(), 100000);
    run.Begin();
    Play(run, 30);
    EXPECT_EQ(run.Score(), 97000);
}

TEST(SingleRun, AFractionOfAPointIsDroppedNotCarried) {
    SingleRun::Rules rules;
    rules.drainPerSecond = 75; // 1.5 points a step: one is taken, half is lost
    SingleRun run = Started(rules);
    Play(run, 1);
    EXPECT_EQ(run.Score(), 100000 - 50);
}

TEST(SingleRun, WrongAnswersCostAndKeepTheQuestion) {
    SingleRun run = Started();
    for (int i = 0; i < 3; ++i) run.Wrong();
    EXPECT_EQ(run.Score(), 85000);
    EXPECT_EQ(run.QuestionNo(), 1);
    EXPECT_TRUE(run.IsPlaying());
}

TEST(SingleRun, AScoreAtZeroEndsTheRunAtTheNextStepAndAnExtensionGoesOn) {
    SingleRun::Rules rules;
    rules.maxScore = 6000;
    SingleRun run = Started(rules);
    run.Wrong(); // 1,000 left
    run.Wrong(); // below 0, but the run ends only when the clock looks
    EXPECT_TRUE(run.IsPlaying());
    EXPECT_EQ(run.Tick(0.02f), SingleRun::Clock::RanOut);
    EXPECT_EQ(run.Score(), 0) << "never a negative score";
    EXPECT_TRUE(run.IsOver());
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_EQ(Play(run, 5), SingleRun::Clock::Still) << "a run that ran out stands still";

    run.Extend();
    EXPECT_EQ(run.Score(), 3000);
    EXPECT_TRUE(run.IsPlaying());
    EXPECT_EQ(run.QuestionNo(), 1) << "the same question is still open";
    Play(run, 1);
    EXPECT_EQ(run.Score(), 2900);
}

TEST(SingleRun, TheTenthRightAnswerCompletesTheRunWithTheScoreLeft) {
    SingleRun run = Started();
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(run.Right(), SingleRun::Outcome::NextQuestion);
        EXPECT_EQ(run.NextQuestion(), i + 1);
    }
    Play(run, 10);
    EXPECT_EQ(run.Right(), SingleRun::Outcome::Completed);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(run.FinalScore(), 99000);
    EXPECT_EQ(Play(run, 10), SingleRun::Clock::Still) << "the clock stops at the finish";
    EXPECT_EQ(run.FinalScore(), 99000);
}

TEST(SingleRun, AFinishJustAfterACostlyMissOffersZeroNotANegativeScore) {
    SingleRun::Rules rules;
    rules.maxScore = 3000;
    rules.maxQuestion = 1;
    SingleRun run = Started(rules);
    run.Wrong();
    EXPECT_EQ(run.Right(), SingleRun::Outcome::Completed);
    EXPECT_EQ(run.FinalScore(), 0);
}

TEST(SingleRun, RulesWithoutDrainCostOrRunningOutNeverEndARun) {
    SingleRun run = Started(SingleRun::Calm({}));
    EXPECT_FALSE(run.GetRules().keepsBest);
    for (int i = 0; i < 50; ++i) run.Wrong();
    EXPECT_EQ(Play(run, 600), SingleRun::Clock::Still);
    EXPECT_EQ(run.Score(), 100000);

    // Without running out, a draining score stops at 0 and the run goes on.
    SingleRun::Rules slow;
    slow.maxScore = 100;
    slow.runsOut = false;
    SingleRun drained = Started(slow);
    Play(drained, 5);
    EXPECT_EQ(drained.Score(), 0);
    EXPECT_TRUE(drained.IsPlaying());
}

TEST(SingleRun, TheFinishCountsQuestionsRightAtTheFirstTry) {
    SingleRun run = Started(SingleRun::Calm({}));
    // Right, wrong then right, right, wrong twice then right, right ... ten in all.
    const std::vector<int> missesBefore{0, 1, 0, 2, 0, 0, 0, 1, 0, 0};
    for (size_t q = 0; q < missesBefore.size(); ++q) {
        for (int i = 0; i < missesBefore[q]; ++i) run.Wrong();
        const SingleRun::Outcome outcome = run.Right();
        EXPECT_EQ(outcome,
                  q + 1 < missesBefore.size() ? SingleRun::Outcome::NextQuestion : SingleRun::Outcome::Completed);
        if (outcome == SingleRun::Outcome::NextQuestion) run.NextQuestion();
    }
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(run.FirstTryRight(), 7);
    run.Reset();
    EXPECT_EQ(run.FirstTryRight(), 0);
}

} // namespace
} // namespace kalova

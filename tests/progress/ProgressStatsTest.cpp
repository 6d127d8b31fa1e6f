/*
 * Checks the figures computed from logged answers: counts, shares and medians per time window,
 * mastery over the most recent answers, the weakest forms and the practice plan. The tests build
 * AnswerFact rows, pass them with a fixed day to ComputeStats, and read the result or hand it on
 * to WeakestForms or PlanPractice. Row order matters, as rows appended later count as newer within
 * the same day.
 */
#include "progress/ProgressStats.h"

#include <gtest/gtest.h>

namespace kalova {
namespace {

// Days are given as offsets from this fixed number, so the results do not depend on the real
// clock.
constexpr int32_t kToday = 20500;

// With `answers` above 1 the row stands for a daily total, right or wrong as a whole; a mixed
// total needs `right` set afterwards. A row without a form becomes a Memorize answer. The level is
// left to the caller.
AnswerFact Fact(int form, int32_t day, bool right, int32_t ms, int32_t answers = 1) {
    AnswerFact f;
    f.form = int16_t(form);
    f.mode = int8_t(ToInt(form == kNoForm ? QuestionMode::Memorize : QuestionMode::Input));
    f.day = day;
    f.answers = answers;
    f.right = right ? answers : 0;
    f.ms = ms;
    return f;
}

TEST(ProgressStats, WindowsCountTheLastSevenAndThirtyDaysAndEverything) {
    // The days sit on both sides of each edge: 6 days back is in the week and 7 is not, 29 is in
    // the month and 30 is not.
    std::vector<AnswerFact> facts{
        Fact(8, kToday, true, 2000),        Fact(8, kToday - 6, false, 4000),  Fact(9, kToday - 7, true, 3000),
        Fact(9, kToday - 29, true, 3000),   Fact(9, kToday - 30, false, 9000), Fact(kNoForm, kToday, true, 6000),
        Fact(22, kToday - 400, true, 8000),
    };
    // It has no form and is not Memorize, so it must count in the day plot yet leave the Memory
    // row at 1.
    AnswerFact fromHost = Fact(kNoForm, kToday, false, 3000); // a network client's question, as text
    fromHost.mode = int8_t(ToInt(QuestionMode::Choice));
    facts.push_back(fromHost);
    const ProgressStats stats = ComputeStats(facts, kToday);
    const auto& addition = stats.operations[size_t(Operation::Addition)];
    EXPECT_EQ(addition[kWeek].answers, 2);
    EXPECT_EQ(addition[kWeek].Percent(), 50);
    const auto& subtraction = stats.forms[9];
    EXPECT_EQ(subtraction[kWeek].answers, 0);
    EXPECT_EQ(subtraction[kMonth].answers, 2);
    EXPECT_EQ(subtraction[kAllTime].answers, 3);
    EXPECT_EQ(subtraction[kAllTime].Percent(), 67);
    EXPECT_EQ(stats.operations[size_t(Operation::Memory)][kWeek].answers, 1);
    EXPECT_EQ(stats.operations[size_t(Operation::Multiplication)][kMonth].answers, 0);
    EXPECT_EQ(stats.operations[size_t(Operation::Multiplication)][kAllTime].answers, 1);

    // The plot: 30 days ending today.
    EXPECT_EQ(stats.days[kPlotDays - 1].answers, 3); // form 8, the memorize string and the host's question
    // The index is kPlotDays - 1 minus the days ago, so this is the answer from 6 days back.
    EXPECT_EQ(stats.days[kPlotDays - 7].answers, 1);
    EXPECT_EQ(stats.days[0].answers, 1); // 29 days ago
    EXPECT_NEAR(stats.days[kPlotDays - 1].medianMs, 3000, 3000 * 0.02);
}

TEST(ProgressStats, MediansWeighDailyTotalsAsTheAnswersTheyStandFor) {
    // Weighted, the 11 answers are 1000, 1200 and nine times 5000, with 5000 in the middle. Taking
    // the middle of the three rows would give 1200.
    std::vector<AnswerFact> facts{Fact(3, kToday, true, 1000), Fact(3, kToday, true, 1200),
                                  Fact(3, kToday - 100, true, 5000, 9)};
    const ProgressStats stats = ComputeStats(facts, kToday);
    EXPECT_EQ(stats.forms[3][kAllTime].answers, 11);
    EXPECT_NEAR(stats.forms[3][kAllTime].medianMs, 5000, 5000 * 0.02);
    EXPECT_NEAR(stats.forms[3][kWeek].medianMs, 1000, 1000 * 0.02); // the lower middle of two
}

// Every form answered `answers` times, all right but those listed with their share.
std::vector<AnswerFact> Profile(int answers, std::vector<std::pair<int, int>> weak) {
    std::vector<AnswerFact> facts;
    for (int form = 0; form < kFormCount; ++form) {
        // Forms not listed stay at 100%. The right answers come first: 10 answers at 70% give 7
        // right, then 3 wrong.
        int percent = 100;
        for (auto [f, p] : weak)
            if (f == form) percent = p;
        for (int i = 0; i < answers; ++i) {
            facts.push_back(Fact(form, kToday, i * 100 < percent * answers, 2000));
            facts.back().level = int8_t(LevelOfForm(form));
        }
    }
    return facts;
}

// `answers` answers of one form at its own level, the first `right` of them right.
void Answer(std::vector<AnswerFact>& facts, int form, int answers, int right, int32_t ms, int32_t day = kToday) {
    // Rows go to the end, so a second call for the same day adds newer answers.
    for (int i = 0; i < answers; ++i) {
        facts.push_back(Fact(form, day, i < right, ms));
        facts.back().level = int8_t(LevelOfForm(form));
    }
}

TEST(ProgressStats, MasteryFollowsTheRecentAnswersSoAWeakFormRecoversWithinAFewRuns) {
    std::vector<AnswerFact> facts;
    Answer(facts, 2, 20, 2, 2500, kToday - 3); // times tables at 2 of 20
    ProgressStats stats = ComputeStats(facts, kToday);
    EXPECT_EQ(stats.mastery[2].Percent(), 10);
    EXPECT_EQ(WeakestForms(stats), std::vector<int>{2});

    // The 20 most recent answers are now ten misses from the first batch and these ten, so 50%.
    // All time has 12 of 30.
    Answer(facts, 2, 10, 10, 2500); // one perfect run
    stats = ComputeStats(facts, kToday);
    EXPECT_EQ(stats.mastery[2].answers, kRecentAnswers);
    EXPECT_EQ(stats.mastery[2].Percent(), 50) << "the ten newest right, the ten before them wrong";
    EXPECT_EQ(stats.mastery[2].direction, 1) << "the newer ten are better than the ten before";
    EXPECT_FALSE(stats.mastery[2].Mastered());
    EXPECT_EQ(stats.forms[2][kAllTime].Percent(), 40) << "all time still remembers the bad start";

    // The misses have left the window. Both of its halves are 10 of 10, so there is no direction.
    Answer(facts, 2, 10, 10, 2500); // a second one
    stats = ComputeStats(facts, kToday);
    EXPECT_EQ(stats.mastery[2].Percent(), 100);
    EXPECT_EQ(stats.mastery[2].direction, 0);
    EXPECT_TRUE(stats.mastery[2].Mastered());

    // The window holds the second perfect run and this one: 10 + 3 of 20 is 65%, and the fall from
    // 10 to 3 turns the direction negative.
    Answer(facts, 2, 10, 3, 2500); // and then it slips
    stats = ComputeStats(facts, kToday);
    EXPECT_EQ(stats.mastery[2].direction, -1);
    EXPECT_EQ(stats.mastery[2].Percent(), 65);
}

TEST(ProgressStats, MasteredMeansRightWithinTheFormsTimeTarget) {
    struct Case {
        const char* what;
        int form;
        int32_t ms;
        int fluency;
    };
    // Each form appears once inside its time target and once outside. All answers are right, so
    // only the time can move the fluency.
    const std::vector<Case> cases{
        {"single digits in 2 s", 0, 2000, 100},
        {"single digits in 4 s is right but slow", 0, 4000, 0},
        {"long division (level 9) in 10 s", 23, 10000, 100},
        {"long division in 12 s is slow", 23, 12000, 0},
    };
    for (const Case& c : cases) {
        std::vector<AnswerFact> facts;
        Answer(facts, c.form, 20, 20, c.ms);
        const Mastery m = ComputeStats(facts, kToday).mastery[size_t(c.form)];
        EXPECT_EQ(m.Percent(), 100) << c.what;
        EXPECT_EQ(m.FluencyPercent(), c.fluency) << c.what;
        EXPECT_EQ(m.Mastered(), c.fluency == 100) << c.what;
    }
    // Right but slow is weaker than right and quick, and the slow one is named first.
    std::vector<AnswerFact> facts;
    // Form 0 has 20 of 20 right but too slowly, form 1 has 16 of 20 in time. Sorting by right
    // answers alone would put form 1 first.
    Answer(facts, 0, 20, 20, 4000);
    Answer(facts, 1, 20, 16, 1000);
    EXPECT_EQ(WeakestForms(ComputeStats(facts, kToday)), (std::vector<int>{0, 1}));
}

TEST(ProgressStats, ADailyTotalFillsTheRecentAnswersInItsShare) {
    std::vector<AnswerFact> facts{Fact(8, kToday - 300, true, 2000, 40)};
    facts[0].right = 10; // 10 of 40, folded into one row
    Answer(facts, 8, 5, 5, 2000);
    const Mastery m = ComputeStats(facts, kToday).mastery[8];
    EXPECT_EQ(m.answers, kRecentAnswers);
    // The 5 new answers leave 15 of 20 places, and 15 * 10 / 40 = 3.75 counts as 4.
    EXPECT_EQ(m.right, 5 + 4) << "5 right now, and a quarter of the 15 taken from the total";
}

TEST(ProgressStats, AWeakSpotRunStaysOnTheWeakFormsAtThePlayedLevelsWithOneNewFormAtMost) {
    struct Case {
        const char* what;
        std::vector<AnswerFact> facts;
        std::vector<int> forms;
        int newForm, level;
    };
    std::vector<AnswerFact> levelsOneToFour;
    // Forms 3 and 5 are both unmet within the played levels; the plan must take the lower one.
    for (int form : {0, 1, 2, 4}) Answer(levelsOneToFour, form, 20, form == 2 ? 2 : 20, 1500);
    std::vector<AnswerFact> fewAnswers;
    // Neither form has enough answers to be judged, so form 0 with 4 comes before form 1 with 6,
    // although form 0 has no misses.
    Answer(fewAnswers, 0, 4, 4, 1500);
    Answer(fewAnswers, 1, 6, 2, 1500);
    // The profiles include every form, which leaves no new one to offer. Equal shares go by form
    // number: after 6 at 90% and 5 at 95% come 0, 1 and 2.
    std::vector<Case> cases{
        {"nothing answered: the first form, alone", {}, {}, 0, 0},
        {"one weak form among mastered ones", Profile(20, {{17, 50}}), {17}, kNoForm, 9},
        {"two weak forms, the weaker first", Profile(20, {{4, 80}, {23, 40}}), {23, 4}, kNoForm, 9},
        {"levels 1-4 played: times tables, and one form never met", levelsOneToFour, {2}, 3, 3},
        {"too few to judge: the forms met, fewest answers first", fewAnswers, {0, 1}, kNoForm, 1},
        {"everything mastered: the weakest five all the same", Profile(20, {{5, 95}, {6, 90}}), {6, 5, 0, 1, 2},
         kNoForm, 9},
    };
    for (const Case& c : cases) {
        const PracticePlan plan = PlanPractice(ComputeStats(c.facts, kToday));
        EXPECT_EQ(plan.forms, c.forms) << c.what;
        EXPECT_EQ(plan.newForm, c.newForm) << c.what;
        EXPECT_EQ(plan.level, c.level) << c.what;
    }
}

TEST(ProgressStats, TheWeakestAreOnlyFormsWithEnoughAnswersLowestShareFirst) {
    std::vector<AnswerFact> facts = Profile(10, {{2, 70}, {12, 30}, {20, 60}});
    // Misses without a form must not turn up as a weak form.
    for (int i = 0; i < 9; ++i) facts.push_back(Fact(kNoForm, kToday, false, 1000));
    const ProgressStats stats = ComputeStats(facts, kToday);
    EXPECT_EQ(WeakestForms(stats, 3), (std::vector<int>{12, 20, 2}));
    // Nine answers are too few to judge, so even a form with none right is not named.
    EXPECT_TRUE(WeakestForms(ComputeStats(Profile(9, {{2, 0}}), kToday)).empty());
}

} // namespace
} // namespace kalova

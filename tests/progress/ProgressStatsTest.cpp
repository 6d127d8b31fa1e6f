/*
 * Builds small lists of answer facts by hand, passes them to ComputeStats with a fixed day as
 * today, and checks the figures and the choices made from them. No log, clock or file is involved,
 * so the results depend on the facts alone. The first tests cover the time windows, the plot and
 * the medians; the later ones feed the computed figures to PracticeForms and WeakestForms, which
 * rank the forms by them.
 */
#include "progress/ProgressStats.h"

#include <gtest/gtest.h>

namespace kalova {
namespace {

constexpr int32_t kToday = 20500;

// A fact may stand for several answers, and then all of them are right or all wrong. A fact
// without a form is taken as a memorize question.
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
    // The days sit on both sides of each edge. Today counts as the first day, so kToday - 6 is the
    // last one in the week and kToday - 29 the last in the month.
    std::vector<AnswerFact> facts{
        Fact(8, kToday, true, 2000),        Fact(8, kToday - 6, false, 4000),  Fact(9, kToday - 7, true, 3000),
        Fact(9, kToday - 29, true, 3000),   Fact(9, kToday - 30, false, 9000), Fact(kNoForm, kToday, true, 6000),
        Fact(22, kToday - 400, true, 8000),
    };
    // It has no form but is not a memorize question, so it counts on its day in the plot and not
    // under Memory, which stays at 1.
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
    // Two of form 9's three answers are right, and 66.7 rounds up to 67.
    EXPECT_EQ(subtraction[kAllTime].Percent(), 67);
    EXPECT_EQ(stats.operations[size_t(Operation::Memory)][kWeek].answers, 1);
    EXPECT_EQ(stats.operations[size_t(Operation::Multiplication)][kMonth].answers, 0);
    EXPECT_EQ(stats.operations[size_t(Operation::Multiplication)][kAllTime].answers, 1);

    // The plot: 30 days ending today.
    EXPECT_EQ(stats.days[kPlotDays - 1].answers, 3); // form 8, the memorize string and the host's question
    EXPECT_EQ(stats.days[kPlotDays - 7].answers, 1);
    EXPECT_EQ(stats.days[0].answers, 1); // 29 days ago
    // Today's times are 2000, 3000 and 6000, so the middle one is 3000. The medians are compared
    // within 2%, not exactly.
    EXPECT_NEAR(stats.days[kPlotDays - 1].medianMs, 3000, 3000 * 0.02);
}

TEST(ProgressStats, MediansWeighDailyTotalsAsTheAnswersTheyStandFor) {
    // The third fact counts as nine answers of 5000, so the sixth of 11 is 5000. Counted as one
    // answer it would leave 1200 in the middle.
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
        int percent = 100;
        for (auto [f, p] : weak)
            if (f == form) percent = p;
        // The first percent of the answers are right: with 20 answers at 95, i = 0 to 18 pass and
        // 19 are right.
        for (int i = 0; i < answers; ++i) facts.push_back(Fact(form, kToday, i * 100 < percent * answers, 2000));
    }
    return facts;
}

TEST(ProgressStats, PracticeDrawsFromTheWeakFormsOrTheLeastAnsweredUntilFormsCanBeJudged) {
    struct Case {
        const char* what;
        std::vector<AnswerFact> facts;
        std::vector<int> forms;
    };
    std::vector<AnswerFact> oneJudged;
    // Form 9 has 6 of 12 right, enough answers to be judged and weak. Form 0 has a single answer,
    // so forms 1 to 4 with none come before it when the list is filled up.
    for (int i = 0; i < 12; ++i) oneJudged.push_back(Fact(9, kToday, i % 2 == 0, 3000));
    oneJudged.push_back(Fact(0, kToday, true, 1000));
    // Equal forms are taken in the order of their numbers. In the last case form 6 at 90% and form
    // 5 at 95% lead, and 0, 1 and 2, all at 100%, fill the five places.
    std::vector<Case> cases{
        {"nothing answered: the first five forms", {}, {0, 1, 2, 3, 4}},
        {"one weak form among mastered ones", Profile(20, {{17, 50}}), {17}},
        {"two weak forms, the weaker first", Profile(20, {{4, 80}, {23, 40}}), {23, 4}},
        {"nine answers are too few to judge", Profile(9, {{17, 0}}), {0, 1, 2, 3, 4}},
        {"a judged weak form, then the least answered", oneJudged, {9, 1, 2, 3, 4}},
        {"everything mastered: the weakest five all the same", Profile(20, {{5, 95}, {6, 90}}), {6, 5, 0, 1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(PracticeForms(ComputeStats(c.facts, kToday)), c.forms) << c.what;
}

TEST(ProgressStats, TheWeakestAreOnlyFormsWithEnoughAnswersLowestShareFirst) {
    std::vector<AnswerFact> facts = Profile(10, {{2, 70}, {12, 30}, {20, 60}});
    // Nine misses without a form would be the lowest share of all, yet they must not appear among
    // the forms.
    for (int i = 0; i < 9; ++i) facts.push_back(Fact(kNoForm, kToday, false, 1000));
    const ProgressStats stats = ComputeStats(facts, kToday);
    EXPECT_EQ(WeakestForms(stats, 3), (std::vector<int>{12, 20, 2}));
    // Ten answers are enough for a form to be listed and nine are not, even when all nine are
    // wrong.
    EXPECT_TRUE(WeakestForms(ComputeStats(Profile(9, {{2, 0}}), kToday)).empty());
}

} // namespace
} // namespace kalova

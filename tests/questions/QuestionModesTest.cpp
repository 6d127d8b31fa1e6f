// How each question mode finishes a question, the draw order a seed replays,
// the memorize digits, and answer checking.
#include "ShownExpression.h"

#include "engine/Random.h"
#include "questions/QuestionGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kalova {
namespace {

using engine::Random;
using test::ReadExpression;

// How far a wrong number lies from the result r: 1 up to 30, and 10 from 31 on.
int Step(long long r) { return r <= 30 ? 1 : 10; }

std::array<std::string, 4> Choices(const QuestionGenerator& g) {
    return {g.ChoiceAnswer1(), g.ChoiceAnswer2(), g.ChoiceAnswer3(), g.ChoiceAnswer4()};
}

std::array<std::string, 4> Labels(std::array<int, 4> values) {
    return {std::to_string(values[0]), std::to_string(values[1]), std::to_string(values[2]), std::to_string(values[3])};
}

// The wrong values offered around r for each pattern bit, before r takes its place.
std::array<int, 4> WrongValues(int r, int pattern) {
    // From 51 on, the pattern bit changes only the last value: r = 60 gives 70, 61, 58 and then 80
    // for pattern 1 or 50 for pattern 0.
    if (r >= 51) return {r + 10, r + 1, r - 2, pattern == 1 ? r + 20 : r - 10};
    // Small results switch to offsets upwards, as r - 2 and r - 1 could fall below zero. For r =
    // 0, pattern 0 gives 2, 3, 5, 4 and pattern 1 gives 2, 1, 5, 6.
    return {r + 2, pattern == 1 ? r + 1 : r + 3, r <= 5 ? r + 5 : r - 2,
            pattern == 1 ? r + 6 : (r <= 1 ? r + 4 : r - 1)};
}

// Splits "E<separator>s" into the value of E and the shown number s.
void ReadStatement(const std::string& question, const std::string& separator, long long& left, std::string& right) {
    const std::size_t at = question.rfind(separator); // "<sprite=N>" holds a "=" too
    // ASSERT needs a void function, so both parts come back through reference parameters. A
    // failure leaves only this helper, and the caller goes on with the values it passed in.
    ASSERT_NE(at, std::string::npos) << question;
    const auto shown = ReadExpression(question.substr(0, at));
    ASSERT_TRUE(shown.readable) << question;
    left = shown.value;
    right = question.substr(at + separator.size());
}

TEST(QuestionModes, TrueFalseShowsTheResultOrAShiftOfIt) {
    std::set<long long> shifts;
    std::set<int> indices;
    // The seed also picks the level, so 1500 seeds give 150 questions for each of the ten levels,
    // the same ones on every run.
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        Random::Seed(seed);
        QuestionGenerator g;
        g.GenerateQuestion(QuestionMode::TrueFalse, seed % 10);
        long long r = 0;
        std::string right;
        ReadStatement(g.Question(), "=", r, right);
        // Answer() and IntAnswer() hold the number shown, which is not the real result when the
        // statement is false. The real one, r, comes from evaluating the text.
        EXPECT_EQ(g.Answer(), right);
        EXPECT_EQ(std::to_string(g.IntAnswer()), right);
        indices.insert(g.AnswerIndex());
        if (g.AnswerIndex() == 0) {
            EXPECT_EQ(g.IntAnswer(), r) << g.Question();
        } else {
            ASSERT_EQ(g.AnswerIndex(), 1) << g.Question();
            // A false statement is off by exactly one step: r = 12 shows 11 or 13, and r = 50
            // shows 40 or 60.
            const long long shift = g.IntAnswer() - r;
            EXPECT_EQ(shift < 0 ? -shift : shift, Step(r)) << g.Question();
            shifts.insert(shift);
        }
        EXPECT_TRUE(g.IsCorrectOption(g.AnswerIndex()));
        EXPECT_FALSE(g.IsCorrectOption(1 - g.AnswerIndex()));
        EXPECT_EQ(g.ChoiceAnswer1(), "") << "true/false sets no choice labels";
    }
    EXPECT_EQ(indices, (std::set<int>{0, 1}));
    // Both directions and both step sizes must turn up over the seeds; a generator that only ever
    // added would fail here.
    EXPECT_EQ(shifts, (std::set<long long>{-10, -1, 1, 10}));
}

TEST(QuestionModes, BiggerSmallerShowsANumberOnTheRightSide) {
    std::set<int> indices;
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        Random::Seed(seed);
        QuestionGenerator g;
        g.GenerateQuestion(QuestionMode::BiggerSmaller, seed % 10);
        long long r = 0;
        std::string right;
        ReadStatement(g.Question(), " ... ", r, right);
        EXPECT_EQ(g.Answer(), right);
        EXPECT_EQ(std::to_string(g.IntAnswer()), right);
        indices.insert(g.AnswerIndex());
        // The option tells how the expression compares with the number: r = 12 stands beside 11
        // for option 0, beside 12 for option 1 and beside 13 for option 2.
        const long long expected = g.AnswerIndex() == 0 ? r - Step(r) : g.AnswerIndex() == 1 ? r : r + Step(r);
        EXPECT_EQ(g.IntAnswer(), expected) << g.Question() << " option " << g.AnswerIndex();
    }
    EXPECT_EQ(indices, (std::set<int>{0, 1, 2}));
}

TEST(QuestionModes, ShiftsChangeStepBetween30And31) {
    struct ShiftCase {
        int r;
        std::set<int> falseShown;
        int bigger;
        int smaller;
    };
    // 30 and 31 sit on either side of the change of step. A result of 0 may show -1, as these
    // modes, unlike the choices, let the number go below zero.
    const std::vector<ShiftCase> cases{
        {0, {1, -1}, -1, 1},
        {30, {31, 29}, 29, 31},
        {31, {41, 21}, 21, 41},
        {149600, {149610, 149590}, 149590, 149610},
    };
    for (const ShiftCase& c : cases) {
        // With true the expression has to be the bigger side, so the number shown goes down.
        EXPECT_EQ(QuestionGenerator::GetBiggerSmallerAnswer(c.r, true), c.bigger) << c.r;
        EXPECT_EQ(QuestionGenerator::GetBiggerSmallerAnswer(c.r, false), c.smaller) << c.r;
        // The direction is drawn at random, so the set over 50 seeds must hold exactly the two
        // possible values.
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            Random::Seed(seed);
            seen.insert(QuestionGenerator::GetFalseAnswer(c.r));
        }
        EXPECT_EQ(seen, c.falseShown) << c.r;
    }
}

TEST(QuestionModes, ChoicesAreDistinctWithTheRightOneAtTheDrawnIndex) {
    std::set<int> indices;
    for (QuestionMode mode : {QuestionMode::Choice, QuestionMode::Input}) { // the modes that offer choices
        for (uint32_t seed = 1; seed <= 800; ++seed) {
            Random::Seed(seed);
            QuestionGenerator g;
            g.GenerateQuestion(mode, seed % 10);
            const auto shown = ReadExpression(g.Question());
            ASSERT_TRUE(shown.readable) << "the question is the bare expression: " << g.Question();
            const int r = g.IntAnswer();
            const auto choices = Choices(g);
            ASSERT_GE(g.AnswerIndex(), 0);
            ASSERT_LE(g.AnswerIndex(), 3);
            indices.insert(g.AnswerIndex());
            EXPECT_EQ(choices[g.AnswerIndex()], std::to_string(r));
            EXPECT_EQ(g.Answer(), std::to_string(r));
            EXPECT_EQ(std::set<std::string>(choices.begin(), choices.end()).size(), 4u) << g.Question();
            // No offered value may be negative, however small the result; the first character is
            // enough to tell.
            for (const std::string& label : choices) EXPECT_NE(label[0], '-') << g.Question();
            bool matchesAPattern = false;
            // The pattern bit is not read back here, so either pattern may match. The right answer
            // replaces the wrong value at its index: r = 60, pattern 1 and index 2 give 70, 61,
            // 60, 80.
            for (int pattern : {0, 1}) {
                auto expected = WrongValues(r, pattern);
                expected[g.AnswerIndex()] = r;
                matchesAPattern = matchesAPattern || Labels(expected) == choices;
            }
            EXPECT_TRUE(matchesAPattern) << g.Question() << " offered " << choices[0] << " " << choices[1] << " "
                                         << choices[2] << " " << choices[3];
        }
    }
    EXPECT_EQ(indices, (std::set<int>{0, 1, 2, 3}));
}

// Replays the draws of a multiple-choice question up to the pattern bit and
// returns it: index, form, then `operandDraws` operands of the given range.
int ReplayPattern(uint32_t seed, int formMin, int formMaxExclusive, int operandMin, int operandMaxExclusive) {
    // Seeding again restarts the sequence the generator used. The first draw is made for choices
    // too, although their final index comes from a later draw, after the pattern bit.
    Random::Seed(seed);
    Random::Range(0, 3);
    // Range leaves out its upper bound, so 6 and 10 mean forms 6 to 9.
    Random::Range(formMin, formMaxExclusive);
    Random::Range(operandMin, operandMaxExclusive);
    Random::Range(operandMin, operandMaxExclusive);
    return Random::Range(0, 2);
}

TEST(QuestionModes, ChoicesForKnownResultsAndPatterns) {
    struct ChoiceCase {
        int level; // level 0 gives only form 0, and level 4 reaches 60 only with form 8: two operands each
        int formMin, formMaxExclusive, operandMin, operandMaxExclusive;
        int r;
        int pattern;
        std::array<int, 4> beforePlacing;
    };
    // The last column holds the values before the right answer is put in, so a row can be checked
    // at whatever index was drawn.
    const std::vector<ChoiceCase> cases{
        {0, 0, 1, 0, 10, 0, 0, {2, 3, 5, 4}},
        {0, 0, 1, 0, 10, 0, 1, {2, 1, 5, 6}},
        {4, 6, 10, 10, 50, 60, 1, {70, 61, 58, 80}},
        {4, 6, 10, 10, 50, 60, 0, {70, 61, 58, 50}},
    };
    for (const ChoiceCase& c : cases) {
        int found = 0;
        // The wanted result and pattern come up by chance, so seeds are tried until three fit;
        // running out of seeds fails the check on `found`.
        for (uint32_t seed = 1; seed <= 200000 && found < 3; ++seed) {
            Random::Seed(seed);
            QuestionGenerator g;
            g.GenerateQuestion(QuestionMode::Choice, c.level);
            if (g.IntAnswer() != c.r) continue;
            // This reseeds the shared random sequence, so it must come after g has finished its
            // question.
            if (ReplayPattern(seed, c.formMin, c.formMaxExclusive, c.operandMin, c.operandMaxExclusive) != c.pattern)
                continue;
            auto expected = c.beforePlacing;
            expected[g.AnswerIndex()] = c.r;
            EXPECT_EQ(Choices(g), Labels(expected)) << g.Question() << " pattern " << c.pattern;
            ++found;
        }
        EXPECT_EQ(found, 3) << "result " << c.r << " with pattern " << c.pattern;
    }
}

// What a seeded question must look like, rebuilt from the same draws in the
// documented order; nullopt when the seed drew another form than the case wants.
struct ReplayCase {
    const char* name;
    QuestionMode mode;
    int level;
    std::function<std::optional<std::string>()> replay; // "question #answerIndex"
};

std::string Shown(const std::string& question, int answerIndex) {
    return question + " #" + std::to_string(answerIndex);
}

std::string BiggerSmaller(const std::string& expression, int index, int r) {
    // Works from the real result r: r = 9 with index 0 shows 8, and r = 600 with index 2 shows
    // 610.
    const int s = index == 0 ? r - Step(r) : index == 1 ? r : r + Step(r);
    return Shown(expression + " ... " + std::to_string(s), index);
}

// Each lambda must make the generator's draws in the same order, even those whose value it does
// not use. Draws in one declaration run from left to right; moved into the arguments of a single
// call, their order would no longer be fixed.
const std::vector<ReplayCase> kReplays{
    {"choice_form0", QuestionMode::Choice, 0,
     []() -> std::optional<std::string> {
         // The order is index, form, operands, pattern bit and last the place of the right answer.
         // Only the operands and the place show in the text, but leaving out another draw would
         // shift those after it.
         Random::Range(0, 3);
         Random::Range(0, 1);
         const int a = Random::Range(0, 10), b = Random::Range(0, 10);
         Random::Range(0, 2);
         const int k = Random::Range(0, 4);
         return Shown(std::to_string(a) + "+" + std::to_string(b), k);
     }},
    {"true_false_form1", QuestionMode::TrueFalse, 1,
     []() -> std::optional<std::string> {
         const int index = Random::Range(0, 2);
         Random::Range(1, 2);
         // a is at least 5 and b at most 4, so the difference lies between 1 and 9 and a false
         // statement is off by 1.
         const int a = Random::Range(5, 10), b = Random::Range(0, 5);
         int s = a - b;
         // The direction is drawn for a false statement only; a true one ends with the operands.
         if (index == 1) s += Random::Range(0, 2) == 0 ? 1 : -1;
         return Shown(std::to_string(a) + "-" + std::to_string(b) + "=" + std::to_string(s), index);
     }},
    {"bigger_smaller_form4", QuestionMode::BiggerSmaller, 3,
     []() -> std::optional<std::string> {
         const int index = Random::Range(0, 3);
         // This level draws form 4 or 5, and only the operands of form 4 are replayed here.
         if (Random::Range(4, 6) != 4) return std::nullopt;
         // The quotient is drawn before the divisor and the dividend is made from both, so the
         // division comes out even: q = 3 and b = 7 show 21:7.
         const int q = Random::Range(1, 10), b = Random::Range(1, 10);
         return BiggerSmaller(std::to_string(b * q) + ":" + std::to_string(b), index, q);
     }},
    {"bigger_smaller_form26", QuestionMode::BiggerSmaller, 8,
     []() -> std::optional<std::string> {
         const int index = Random::Range(0, 3);
         if (Random::Range(22, 27) != 26) return std::nullopt;
         // Worked from left to right: b = 10, c = 20 and w = 30 show 300:10x20, which is 30 x 20 =
         // 600.
         const int b = Random::Range(10, 50), c = Random::Range(10, 50), w = Random::Range(10, 50);
         return BiggerSmaller(std::to_string(b * w) + ":" + std::to_string(b) + "x" + std::to_string(c), index, w * c);
     }},
    {"bigger_smaller_form28", QuestionMode::BiggerSmaller, 9,
     []() -> std::optional<std::string> {
         const int index = Random::Range(0, 3);
         if (Random::Range(27, 29) != 28) return std::nullopt;
         // The product and quotient come before the sum: a = 100, b = 10, d = 20 and w = 30 show
         // 100+10x600:20, which is 100 + 10 x 30 = 400.
         const int a = Random::Range(100, 500), b = Random::Range(10, 50), d = Random::Range(10, 50),
                   w = Random::Range(10, 50);
         return BiggerSmaller(std::to_string(a) + "+" + std::to_string(b) + "x" + std::to_string(d * w) + ":" +
                                  std::to_string(d),
                              index, a + b * w);
     }},
    {"memorize_level2", QuestionMode::Memorize, 2,
     []() -> std::optional<std::string> {
         std::string digits;
         // Memorize draws neither an index nor a form, just one digit at a time, level + 3 of
         // them.
         for (int i = 0; i < 5; ++i) digits += char('0' + Random::Range(0, 10));
         return Shown(digits, 0); // a fresh generator's index, left untouched
     }},
};

TEST(QuestionModes, SeededQuestionsFollowTheDocumentedDrawOrder) {
    for (const ReplayCase& c : kReplays) {
        int checked = 0;
        for (uint32_t seed = 1; seed <= 300 && checked < 20; ++seed) {
            Random::Seed(seed);
            QuestionGenerator g;
            g.GenerateQuestion(c.mode, c.level);
            const std::string got = Shown(g.Question(), g.AnswerIndex());
            const int nextDraw = Random::Range(0, 1 << 30); // nothing more was drawn than the replay draws

            Random::Seed(seed);
            const std::optional<std::string> expected = c.replay();
            // Seeds that drew another form do not count, so a case passes only with 20 real
            // comparisons within 300 seeds.
            if (!expected) continue;
            EXPECT_EQ(got, *expected) << c.name << " seed " << seed;
            // The two draws agree if generator and replay stopped at the same place, which catches
            // an extra draw that the text would not show.
            EXPECT_EQ(nextDraw, Random::Range(0, 1 << 30)) << c.name << " seed " << seed;
            ++checked;
        }
        EXPECT_EQ(checked, 20) << c.name;
    }
}

TEST(QuestionModes, ModesWithoutChoicesKeepThePreviousLabelsAndMemorizeKeepsIndexAndResult) {
    Random::Seed(7);
    QuestionGenerator g;
    // Choice goes first to fill the labels. The same generator is then reused, so a later mode
    // that overwrites them shows up as a change.
    g.GenerateQuestion(QuestionMode::Choice, 5);
    const auto labels = Choices(g);
    for (QuestionMode mode : {QuestionMode::TrueFalse, QuestionMode::BiggerSmaller}) {
        g.GenerateQuestion(mode, 5);
        EXPECT_EQ(Choices(g), labels) << "mode " << ToInt(mode);
    }
    // Both values are left from the bigger/smaller question, the last one of the loop.
    const int index = g.AnswerIndex();
    const int result = g.IntAnswer();
    g.GenerateQuestion(QuestionMode::Memorize, 9);
    EXPECT_EQ(Choices(g), labels);
    EXPECT_EQ(g.AnswerIndex(), index);
    EXPECT_EQ(g.IntAnswer(), result);
    // A digit string has no form and no operands, whatever the question before it drew.
    EXPECT_EQ(g.Form(), -1);
    EXPECT_TRUE(g.Operands().empty());
}

TEST(QuestionModes, OperandsAreTheDrawsOfTheFormInTheirOrder) {
    // Form 4 draws the quotient, then the divisor, and shows "divisor x quotient : divisor".
    int found = 0;
    for (uint32_t seed = 1; seed <= 200 && found < 10; ++seed) {
        Random::Seed(seed);
        QuestionGenerator g;
        g.GenerateQuestion(QuestionMode::Choice, 3);
        if (g.Form() != 4) continue;
        ++found;
        ASSERT_EQ(g.Operands().size(), 2u);
        // Operands keep the order of the draws, not that of reading: for 21:7 they are 3 and 7,
        // and the answer is the first.
        const int q = g.Operands()[0], b = g.Operands()[1];
        EXPECT_EQ(g.Question(), std::to_string(b * q) + ":" + std::to_string(b));
        EXPECT_EQ(g.Answer(), std::to_string(q));
    }
    EXPECT_EQ(found, 10);
}

TEST(QuestionModes, MemorizeShowsLevelPlusThreeDigitsToTypeBackExactly) {
    for (int level = 0; level <= 9; ++level) {
        bool leadingZeroSeen = false;
        // About one string in ten starts with 0, so 300 seeds are ample to meet one at each level.
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            Random::Seed(seed);
            QuestionGenerator g;
            g.GenerateQuestion(QuestionMode::Memorize, level);
            const std::string digits = g.Question();
            ASSERT_EQ(digits.size(), std::size_t(level + 3));
            EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
            EXPECT_EQ(g.Answer(), digits);
            EXPECT_TRUE(g.IsCorrectAnswer(digits));
            if (digits[0] == '0') {
                leadingZeroSeen = true;
                EXPECT_FALSE(g.IsCorrectAnswer(digits.substr(1))) << "leading zeros must be typed";
            }
        }
        EXPECT_TRUE(leadingZeroSeen) << "level " << level;
    }
    // Level + 3 is 0 and -7 here, and both must give an empty string. The question set beforehand
    // shows that old text is cleared and not merely left alone.
    for (int level : {-3, -10}) {
        QuestionGenerator g;
        g.SetQuestion("old");
        g.GenerateQuestion(QuestionMode::Memorize, level);
        EXPECT_EQ(g.Question(), "") << level;
        EXPECT_EQ(g.Answer(), "") << level;
    }
}

TEST(QuestionModes, TypedAnswersMatchOnlyTheExactText) {
    struct AnswerCase {
        std::string answer;
        std::string typed;
        bool correct;
    };
    // Text is compared, not numbers: 7 and 07 differ in both directions, and a space on either
    // side counts. An empty answer is matched by empty input.
    const std::vector<AnswerCase> cases{
        {"7", "7", true},       {"7", "07", false},     {"07", "7", false}, {"07", "07", true}, {"123", "123 ", false},
        {"123", " 123", false}, {"123", "0123", false}, {"123", "", false}, {"-1", "-1", true}, {"", "", true},
    };
    QuestionGenerator g;
    for (const AnswerCase& c : cases) {
        g.SetAnswer(c.answer);
        EXPECT_EQ(g.IsCorrectAnswer(c.typed), c.correct) << "'" << c.typed << "' for '" << c.answer << "'";
    }
}

TEST(QuestionModes, FreshGeneratorIsEmpty) {
    const QuestionGenerator g;
    EXPECT_EQ(g.Question(), "");
    EXPECT_EQ(g.Answer(), "");
    EXPECT_EQ(Choices(g), (std::array<std::string, 4>{"", "", "", ""}));
    // The memorize replay above relies on this 0, as that mode leaves the index as it finds it.
    EXPECT_EQ(g.AnswerIndex(), 0);
    EXPECT_EQ(g.IntAnswer(), 0);
}

} // namespace
} // namespace kalova

namespace kalova {
namespace {

// A kept true/false answer tells its real result again from its form and operands.
TEST(QuestionModes, AQuestionIsMadeAgainFromItsFormAndOperandsWithItsRealResult) {
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        Random::Seed(seed);
        QuestionGenerator g;
        // The remainders 0 to 28 take each form in turn, about 20 questions apiece.
        const int form = int(seed % 29);
        g.GenerateQuestion_Form(QuestionMode::TrueFalse, form);
        long long r = 0;
        std::string shown;
        ReadStatement(g.Question(), "=", r, shown);
        // The replay returns the bare expression and its real value. The number shown after the
        // equals sign, which may be false, is not part of it and is added back for the comparison.
        const auto replay = QuestionGenerator::Replay(form, g.Operands());
        ASSERT_TRUE(replay) << g.Question();
        EXPECT_EQ(replay->text + "=" + shown, g.Question());
        EXPECT_EQ(replay->value, r) << g.Question();
    }
    struct Case {
        const char* what;
        int form;
        std::vector<int> operands;
    };
    // Replay must refuse what no draw could have produced instead of computing with it: form 4
    // with 3 and 0 would divide by zero, and 29 is one past the last form.
    const std::vector<Case> refused{
        {"too few", 4, {3}},
        {"too many", 0, {1, 2, 3}},
        {"a divisor of 0, outside the form's range", 4, {3, 0}},
        {"no such form", 29, {1, 2}},
        {"a memorize string", -1, {}},
    };
    for (const Case& c : refused) EXPECT_FALSE(QuestionGenerator::Replay(c.form, c.operands)) << c.what;
}

} // namespace
} // namespace kalova

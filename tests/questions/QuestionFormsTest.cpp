// Every level shows only its own forms, every operand covers exactly its
// range, and the shown expression always equals the expected answer.
#include "ShownExpression.h"

#include "engine/Random.h"
#include "questions/QuestionGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kalova {
namespace {

using test::ReadExpression;
using test::ShownExpression;

// Both bounds are inclusive. The test demands that the smallest and largest values seen equal
// them, so a range entered too wide fails just like one too narrow.
struct OperandRange {
    long long min;
    long long max;
    // For a dividend: the index of its divisor, and min..max bound the quotient.
    int divisorIndex = -1;
};

struct FormCase {
    int form;
    int level;
    std::string shape; // as ShownExpression spells it; unique within a level
    std::vector<OperandRange> operands;
};

const std::string sq = "\u00B2";
const std::string cube = "\u00B3";

// sq and cube must be defined above this table, because objects in one file are initialised top to
// bottom and the shapes are built from them. In form 28, {10, 49, 3} bounds the third operand
// divided by the operand at index 3, so 600:40 counts as 15.
const std::vector<FormCase> kForms{
    {0, 0, "N+N", {{0, 9}, {0, 9}}},
    {1, 1, "N-N", {{5, 9}, {0, 4}}},
    {2, 2, "NxN", {{0, 9}, {0, 9}}},
    {3, 2, "N" + sq, {{1, 10}}},
    {4, 3, "N:N", {{1, 9, 1}, {1, 9}}},
    {5, 3, "S", {{1, 10}}},
    {6, 4, "N+N+N", {{0, 9}, {0, 9}, {0, 9}}},
    {7, 4, "N+N-N", {{5, 9}, {5, 9}, {0, 9}}},
    {8, 4, "N+N", {{10, 49}, {10, 49}}},
    {9, 4, "N-N", {{30, 49}, {10, 29}}},
    {10, 5, "N+N+N", {{10, 49}, {10, 49}, {10, 49}}},
    {11, 5, "N-N+N", {{40, 49}, {10, 29}, {20, 39}}},
    {12, 5, "N+N-N", {{40, 49}, {20, 39}, {10, 29}}},
    {13, 5, "N" + sq + " + N" + sq, {{1, 10}, {1, 10}}},
    {14, 5, "S + S", {{1, 10}, {1, 10}}},
    {15, 5, "N" + sq + " - S", {{4, 10}, {1, 10}}},
    {16, 6, "N" + cube, {{1, 10}}},
    {17, 6, "N+NxN", {{10, 49}, {1, 9}, {1, 9}}},
    {18, 6, "NxN+NxN", {{1, 9}, {1, 9}, {1, 9}, {1, 9}}},
    {19, 7, "N+N+N", {{100, 499}, {100, 499}, {100, 499}}},
    {20, 7, "N-N+N", {{400, 499}, {100, 299}, {200, 399}}},
    {21, 7, "N+N-N", {{400, 499}, {200, 399}, {100, 299}}},
    {22, 8, "NxN", {{10, 49}, {10, 49}}},
    {23, 8, "N:N", {{10, 49, 1}, {10, 49}}},
    {24, 8, "N+NxN", {{100, 499}, {10, 99}, {10, 99}}},
    {25, 8, "NxNxN", {{10, 49}, {10, 49}, {10, 49}}},
    {26, 8, "N:NxN", {{10, 49, 1}, {10, 49}, {10, 49}}},
    {27, 9, "N-N+NxN", {{400, 499}, {100, 299}, {100, 299}, {100, 499}}},
    {28, 9, "N+NxN:N", {{100, 499}, {10, 49}, {10, 49, 3}, {10, 49}}},
};

// Returns a pointer into kForms, which lives as long as the program, or null when the level has no
// such shape. The level has to be part of the key: N+N belongs to form 0 at level 0 and to form 8
// at level 4.
const FormCase* FindForm(int level, const std::string& shape) {
    for (const FormCase& form : kForms) {
        if (form.level == level && form.shape == shape) return &form;
    }
    return nullptr;
}

// The operand as its range bounds it: a dividend by its quotient.
long long BoundedValue(const FormCase& form, const ShownExpression& shown, std::size_t i) {
    const OperandRange& range = form.operands[i];
    if (range.divisorIndex < 0) return shown.operands[i];
    const long long divisor = shown.operands[range.divisorIndex];
    // -1 lies below every minimum in the table, so a zero divisor would show up as a range
    // mismatch instead of dividing by zero. For 63:9 the result is 7.
    return divisor == 0 ? -1 : shown.operands[i] / divisor;
}

// Starts inverted, so the first value recorded becomes both the minimum and the maximum.
struct SeenRange {
    long long min = LLONG_MAX;
    long long max = LLONG_MIN;
};

struct LevelCase {
    int level;      // as asked
    int formsLevel; // the level whose forms it plays
};

// Levels 10, 1000 and -1 are expected to play the forms of level 9.
const std::vector<LevelCase> kLevels{
    {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 9}, {1000, 9}, {-1, 9},
};

TEST(QuestionForms, EachLevelShowsOnlyItsFormsWithTheirOperandsAndResult) {
    for (const LevelCase& level : kLevels) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        std::map<int, std::vector<SeenRange>> seen; // by form, by operand
        // A fixed seed makes each run repeatable, and the offset gives 9, 10, 1000 and -1
        // different seeds although they share forms. -1 becomes 99, so the conversion to unsigned
        // sees no negative number.
        engine::Random::Seed(uint32_t(level.level + 100));
        // Exact limits need many draws: with even draws level 8 gives each of its five forms about
        // 4000 questions, so each value in 100..499 turns up about ten times.
        for (int i = 0; i < 20000; ++i) {
            QuestionGenerator generator;
            generator.GenerateQuestion(i % 2 ? QuestionMode::Input : QuestionMode::Choice,
                                       level.level); // both show the bare expression
            const std::string& text = generator.Question();
            const ShownExpression shown = ReadExpression(text);
            ASSERT_TRUE(shown.readable) << text;
            const FormCase* form = FindForm(level.formsLevel, shown.shape);
            // An ASSERT, since the lines below dereference form and index its operands; a failure
            // ends the whole test, the remaining levels too.
            ASSERT_NE(form, nullptr) << "showed " << text;
            ASSERT_EQ(generator.Form(), form->form) << text;
            ASSERT_EQ(generator.Operands().size(), form->operands.size()) << text;
            ASSERT_EQ(shown.operands.size(), form->operands.size()) << text;
            ASSERT_TRUE(shown.divisionsWhole) << text;
            ASSERT_EQ(shown.value, generator.IntAnswer()) << text;
            ASSERT_EQ(generator.Answer(), std::to_string(shown.value)) << text;
            auto& ranges = seen[form->form];
            // Only the first resize for a form adds elements; later ones leave the recorded limits
            // alone.
            ranges.resize(form->operands.size());
            for (std::size_t k = 0; k < ranges.size(); ++k) {
                const long long value = BoundedValue(*form, shown, k);
                ranges[k].min = std::min(ranges[k].min, value);
                ranges[k].max = std::max(ranges[k].max, value);
            }
        }
        // Every form of the level came up, and each operand covered exactly its range.
        std::set<int> expectedForms;
        for (const FormCase& form : kForms) {
            if (form.level != level.formsLevel) continue;
            expectedForms.insert(form.form);
            const auto found = seen.find(form.form);
            // A form that never came up has no ranges to compare; the set comparison after the
            // loop reports it.
            if (found == seen.end()) continue;
            for (std::size_t k = 0; k < form.operands.size(); ++k) {
                EXPECT_EQ(found->second[k].min, form.operands[k].min) << "form " << form.form << " operand " << k;
                EXPECT_EQ(found->second[k].max, form.operands[k].max) << "form " << form.form << " operand " << k;
            }
        }
        std::set<int> seenForms;
        for (const auto& entry : seen) seenForms.insert(entry.first);
        EXPECT_EQ(seenForms, expectedForms);
    }
}

TEST(QuestionFormsExamples, ReadTheWayThePlayerReadsThem) {
    struct Example {
        std::string text;
        std::string shape;
        long long value;
    };
    // 240:12x15 is 20x15 = 300, which pins left-to-right order within a rank, and 100+12x600:40 is
    // 100 + 7200:40 = 280.
    const std::vector<Example> examples{
        {"3" + sq + " + 4" + sq, "N" + sq + " + N" + sq, 25},
        {"<sprite=2> + <sprite=7>", "S + S", 9},
        {"240:12x15", "N:NxN", 300},
        {"450-120+130x200", "N-N+NxN", 26330},
        {"100+12x600:40", "N+NxN:N", 280},
    };
    for (const Example& example : examples) {
        const ShownExpression shown = ReadExpression(example.text);
        ASSERT_TRUE(shown.readable) << example.text;
        EXPECT_EQ(shown.shape, example.shape) << example.text;
        EXPECT_EQ(shown.value, example.value) << example.text;
        EXPECT_TRUE(shown.divisionsWhole) << example.text;
    }
    // 7:2 still reads, but its remainder clears divisionsWhole; the leading zero makes 07
    // malformed.
    EXPECT_FALSE(ReadExpression("7:2").divisionsWhole);
    EXPECT_FALSE(ReadExpression("07+1").readable);
}

} // namespace
} // namespace kalova

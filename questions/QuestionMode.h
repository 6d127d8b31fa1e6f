#pragma once
// The five ways a question is asked. The values are the ones the preference
// keys, the wire and the level screens have always used, so they never change.
#include <array>
#include <optional>

namespace kalova {

enum class QuestionMode : int {
    Choice = 0,        // four labelled options
    Input = 1,         // the answer typed on the keypad
    TrueFalse = 2,     // a statement to judge
    BiggerSmaller = 3, // the expression against a number
    Memorize = 4,      // a digit string shown, then typed back
};

constexpr int kQuestionModeCount = 5;

// Every mode in its numbering, for the screens and tables that list them all.
constexpr std::array<QuestionMode, kQuestionModeCount> kQuestionModes{
    QuestionMode::Choice, QuestionMode::Input, QuestionMode::TrueFalse, QuestionMode::BiggerSmaller,
    QuestionMode::Memorize};

constexpr int ToInt(QuestionMode mode) { return static_cast<int>(mode); }

// A stored or received number as a mode; nothing when it names none.
constexpr std::optional<QuestionMode> QuestionModeFrom(int value) {
    if (value < 0 || value >= kQuestionModeCount) return std::nullopt;
    return static_cast<QuestionMode>(value);
}

// Modes answered by typing rather than by choosing an option.
constexpr bool IsTyped(QuestionMode mode) { return mode == QuestionMode::Input || mode == QuestionMode::Memorize; }

} // namespace kalova

/*
 * Makes the arithmetic questions and the digit strings to memorize. A level gives a range of
 * forms, one form is drawn, and DrawExpression draws its operands, returns the text and leaves the
 * true result in intAnswer. A Finish method then turns text and result into a statement, a
 * comparison or four choices. The answer index is drawn before the form is finished, because two
 * of the Finish methods read it, and the order of all draws decides what a seed reproduces. Replay
 * sends stored operands through the same DrawExpression, so a logged question is rebuilt by the
 * code that made it.
 */
#include "questions/QuestionGenerator.h"

#include "engine/Random.h"

#include <array>
#include <string>

namespace kalova {

namespace {

constexpr const char* kSquare = "\u00B2";
constexpr const char* kCube = "\u00B3";

// Both ends included, as the form catalogue is written.
int Draw(int p_min, int p_max) { return engine::Random::Range(p_min, p_max + 1); }

using FormRange = QuestionGenerator::FormRange;

// The forms each level can bring; any level outside 0..8 plays the last row.
constexpr std::array<FormRange, 10> kFormsByLevel{{
    {0, 0},
    {1, 1},
    {2, 3},
    {4, 5},
    {6, 9},
    {10, 15},
    {16, 18},
    {19, 21},
    {22, 26},
    {27, 28},
}};

// These overloads let Join mix numbers, literals and strings. The string one returns its argument
// by reference, which saves a copy and is sound because Join appends it at once.
std::string Piece(int p_value) { return std::to_string(p_value); }
std::string Piece(const char* p_text) { return p_text; }
const std::string& Piece(const std::string& p_text) { return p_text; }

// Operands and literal parts joined with nothing between them.
template <typename... Parts>
std::string Join(const Parts&... p_parts) {
    // The fold appends from left to right: Join(7, "x", 8) adds "7", then "x", then "8", giving
    // "7x8".
    std::string text;
    (text += ... += Piece(p_parts));
    return text;
}

std::string Sprite(int p_image) { return Join("<sprite=", p_image, ">"); }

// The distance of a wrong value from the right one: an answer of 30 moves by 1, an answer of 31 by
// 10.
int ShiftStep(int p_intAnswer) { return p_intAnswer <= 30 ? 1 : 10; }

} // namespace

QuestionGenerator::FormRange QuestionGenerator::FormsOfLevel(int p_intLevel) {
    // The last row is never reached by its own index: level 8 gives forms 22 to 26, while 9 and -1
    // both give 27 to 28. The test also keeps the index below within the array.
    if (p_intLevel < 0 || p_intLevel >= int(kFormsByLevel.size()) - 1) return kFormsByLevel.back();
    return kFormsByLevel[p_intLevel];
}

void QuestionGenerator::GenerateQuestion(QuestionMode p_mode, int p_intLevel) {
    if (p_mode == QuestionMode::Memorize) {
        GenerateQuestion_Memorize(p_intLevel);
    } else {
        GenerateQuestion_Other(p_mode, p_intLevel);
    }
}

void QuestionGenerator::GenerateQuestion_Other(QuestionMode p_mode, int p_intLevel) {
    // Drawn for every mode, even where the choices replace it, so that the
    // draw sequence (and a seeded replay) does not depend on the mode.
    m_intAnswerIndex = p_mode == QuestionMode::TrueFalse ? Draw(0, 1) : Draw(0, 2);
    const FormRange forms = FormsOfLevel(p_intLevel);
    // Each form of the level is equally likely; level 5, for example, draws from 10 to 15.
    FinishForm(p_mode, Draw(forms.first, forms.last));
}

// Plays a form chosen by the caller, so the draw for the form is left out and the same seed runs
// differently than through GenerateQuestion_Other. The number is not checked: outside 0 to 27 it
// plays the last form.
void QuestionGenerator::GenerateQuestion_Form(QuestionMode p_mode, int p_form) {
    m_intAnswerIndex = p_mode == QuestionMode::TrueFalse ? Draw(0, 1) : Draw(0, 2);
    FinishForm(p_mode, p_form);
}

void QuestionGenerator::FinishForm(QuestionMode p_mode, int p_form) {
    m_intForm = p_form;
    // DrawOperand appends to this list and, in a replay, takes its size as the position to read,
    // so it has to start empty for each question.
    m_operands.clear();
    // Also sets intAnswer, which the Finish methods need, so it must come before the switch.
    const std::string expression = DrawExpression(m_intForm);
    m_strQuestion = expression;
    switch (p_mode) {
    case QuestionMode::TrueFalse: FinishTrueFalse(expression); break;
    case QuestionMode::BiggerSmaller: FinishBiggerSmaller(expression); break;
    // Every remaining mode gets the four choices too. Here intAnswer stays the true result,
    // whereas the two cases above replace it with the value shown.
    default: FinishChoices(expression); break;
    }
}

// The single source of operands for DrawExpression: a fresh draw in normal play, the next stored
// value in a replay. Both ways record the value, so m_operands can later be given to Replay.
int QuestionGenerator::DrawOperand(int p_min, int p_max) {
    if (m_replay) {
        const size_t at = m_operands.size();
        const int value = at < m_replay->size() ? (*m_replay)[at] : p_min;
        // Out of the form's range a value could divide by zero: the form's own bound stands in.
        m_replayFits = m_replayFits && at < m_replay->size() && value >= p_min && value <= p_max;
        // After the first misfit the remaining operands all take their lower bound, so the
        // expression can still be worked out to its end. For form 4 with stored values 3 and 0,
        // the divisor 0 becomes 1 and Replay then rejects the whole question.
        m_operands.push_back(m_replayFits ? value : p_min);
        return m_operands.back();
    }
    const int value = Draw(p_min, p_max);
    m_operands.push_back(value);
    return value;
}

std::optional<QuestionGenerator::Expression> QuestionGenerator::Replay(int p_form, const std::vector<int>& p_operands) {
    // Needed because DrawExpression would treat an unknown number as the last form and give a
    // plausible but wrong question.
    if (p_form < 0 || p_form > kFormsByLevel.back().last) return std::nullopt;
    QuestionGenerator replay;
    replay.m_replay = &p_operands;
    Expression expression{replay.DrawExpression(p_form), 0};
    // Too few or out-of-range operands clear m_replayFits; the size comparison catches too many.
    // Form 0 with 3, 4, 5 reads two of the three and is refused, while 3, 4 gives "3+4" with the
    // value 7.
    if (!replay.m_replayFits || replay.m_operands.size() != p_operands.size()) return std::nullopt;
    expression.value = replay.intAnswer;
    return expression;
}

// Each declaration below draws its operands left to right, in the order the
// catalogue lists them; the order is part of what a seed replays.
std::string QuestionGenerator::DrawExpression(int p_form) {
    switch (p_form) {
    case 0: {
        const int a = DrawOperand(0, 9), b = DrawOperand(0, 9);
        intAnswer = a + b;
        return Join(a, "+", b);
    }
    case 1: {
        // The ranges do not overlap, so the smallest result is 5-4=1. The other subtracting forms
        // are bounded in the same way to stay positive.
        const int a = DrawOperand(5, 9), b = DrawOperand(0, 4);
        intAnswer = a - b;
        return Join(a, "-", b);
    }
    case 2: {
        const int a = DrawOperand(0, 9), b = DrawOperand(0, 9);
        intAnswer = a * b;
        return Join(a, "x", b);
    }
    case 3: {
        const int n = DrawOperand(1, 10);
        intAnswer = n * n;
        return Join(n, kSquare);
    }
    case 4: {
        // Quotient and divisor are drawn and the dividend is their product, so the division has no
        // remainder: 7 and 6 give "42:6". The recorded operands are therefore 7 and 6, not the
        // printed numbers.
        const int q = DrawOperand(1, 9), b = DrawOperand(1, 9);
        intAnswer = q;
        return Join(b * q, ":", b);
    }
    case 5: {
        const int n = DrawOperand(1, 10);
        intAnswer = n;
        return Sprite(n);
    }
    case 6: {
        const int a = DrawOperand(0, 9), b = DrawOperand(0, 9), c = DrawOperand(0, 9);
        intAnswer = a + b + c;
        return Join(a, "+", b, "+", c);
    }
    case 7: {
        // The smallest case is 5+5-9=1.
        const int a = DrawOperand(5, 9), b = DrawOperand(5, 9), c = DrawOperand(0, 9);
        intAnswer = a + b - c;
        return Join(a, "+", b, "-", c);
    }
    case 8: {
        const int a = DrawOperand(10, 49), b = DrawOperand(10, 49);
        intAnswer = a + b;
        return Join(a, "+", b);
    }
    case 9: {
        const int a = DrawOperand(30, 49), b = DrawOperand(10, 29);
        intAnswer = a - b;
        return Join(a, "-", b);
    }
    case 10: {
        const int a = DrawOperand(10, 49), b = DrawOperand(10, 49), c = DrawOperand(10, 49);
        intAnswer = a + b + c;
        return Join(a, "+", b, "+", c);
    }
    case 11: {
        const int a = DrawOperand(40, 49), b = DrawOperand(10, 29), c = DrawOperand(20, 39);
        intAnswer = a - b + c;
        return Join(a, "-", b, "+", c);
    }
    case 12: {
        const int a = DrawOperand(40, 49), b = DrawOperand(20, 39), c = DrawOperand(10, 29);
        intAnswer = a + b - c;
        return Join(a, "+", b, "-", c);
    }
    case 13: {
        const int a = DrawOperand(1, 10), b = DrawOperand(1, 10);
        intAnswer = a * a + b * b;
        return Join(a, kSquare, " + ", b, kSquare);
    }
    case 14: {
        const int a = DrawOperand(1, 10), b = DrawOperand(1, 10);
        intAnswer = a + b;
        return Join(Sprite(a), " + ", Sprite(b));
    }
    case 15: {
        // Starting a at 4 keeps the result positive: 16-10=6 is the smallest.
        const int a = DrawOperand(4, 10), b = DrawOperand(1, 10);
        intAnswer = a * a - b;
        return Join(a, kSquare, " - ", Sprite(b));
    }
    case 16: {
        const int n = DrawOperand(1, 10);
        intAnswer = n * n * n;
        return Join(n, kCube);
    }
    case 17: {
        // The product binds first, as the player is expected to work it out: "12+3x4" is 24.
        const int a = DrawOperand(10, 49), b = DrawOperand(1, 9), c = DrawOperand(1, 9);
        intAnswer = a + b * c;
        return Join(a, "+", b, "x", c);
    }
    case 18: {
        const int a = DrawOperand(1, 9), b = DrawOperand(1, 9), c = DrawOperand(1, 9), d = DrawOperand(1, 9);
        intAnswer = a * b + c * d;
        return Join(a, "x", b, "+", c, "x", d);
    }
    case 19: {
        const int a = DrawOperand(100, 499), b = DrawOperand(100, 499), c = DrawOperand(100, 499);
        intAnswer = a + b + c;
        return Join(a, "+", b, "+", c);
    }
    case 20: {
        const int a = DrawOperand(400, 499), b = DrawOperand(100, 299), c = DrawOperand(200, 399);
        intAnswer = a - b + c;
        return Join(a, "-", b, "+", c);
    }
    case 21: {
        const int a = DrawOperand(400, 499), b = DrawOperand(200, 399), c = DrawOperand(100, 299);
        intAnswer = a + b - c;
        return Join(a, "+", b, "-", c);
    }
    case 22: {
        const int a = DrawOperand(10, 49), b = DrawOperand(10, 49);
        intAnswer = a * b;
        return Join(a, "x", b);
    }
    case 23: {
        const int q = DrawOperand(10, 49), b = DrawOperand(10, 49);
        intAnswer = q;
        return Join(b * q, ":", b);
    }
    case 24: {
        const int a = DrawOperand(100, 499), b = DrawOperand(10, 99), c = DrawOperand(10, 99);
        intAnswer = a + b * c;
        return Join(a, "+", b, "x", c);
    }
    case 25: {
        const int a = DrawOperand(10, 49), b = DrawOperand(10, 49), c = DrawOperand(10, 49);
        intAnswer = a * b * c;
        return Join(a, "x", b, "x", c);
    }
    case 26: {
        // The text is read from left to right, so b cancels out and w times c remains: with b=10,
        // c=12, w=20 it shows "200:10x12", which is 240.
        const int b = DrawOperand(10, 49), c = DrawOperand(10, 49), w = DrawOperand(10, 49);
        intAnswer = w * c;
        return Join(b * w, ":", b, "x", c);
    }
    case 27: {
        // This form has the largest result of the catalogue, 499-100+299*499=149600, well within
        // an int.
        const int a = DrawOperand(400, 499), b = DrawOperand(100, 299), c = DrawOperand(100, 299),
                  d = DrawOperand(100, 499);
        intAnswer = a - b + c * d;
        return Join(a, "-", b, "+", c, "x", d);
    }
    default: { // 28, the last form of the catalogue
        // d is multiplied in and divided out again, so the division is exact: a=100, b=12, d=10,
        // w=20 shows "100+12x200:10", which is 340.
        const int a = DrawOperand(100, 499), b = DrawOperand(10, 49), d = DrawOperand(10, 49), w = DrawOperand(10, 49);
        intAnswer = a + b * w;
        return Join(a, "+", b, "x", d * w, ":", d);
    }
    }
}

void QuestionGenerator::FinishTrueFalse(const std::string& p_expression) {
    // Index 0 shows the true result and index 1 a wrong one. From here on intAnswer is the value
    // shown, so only m_intAnswerIndex tells whether the statement holds.
    const int shown = m_intAnswerIndex == 0 ? intAnswer : GetFalseAnswer(intAnswer);
    intAnswer = shown;
    m_strAnswer = std::to_string(shown);
    m_strQuestion = p_expression + "=" + m_strAnswer;
}

void QuestionGenerator::FinishBiggerSmaller(const std::string& p_expression) {
    // Index 0 makes the expression the bigger side, 1 makes both equal and 2 makes it the smaller
    // side. For a result of 40 they show 30, 40 and 50.
    int shown = intAnswer;
    if (m_intAnswerIndex == 0) shown = GetBiggerSmallerAnswer(intAnswer, true);
    if (m_intAnswerIndex == 2) shown = GetBiggerSmallerAnswer(intAnswer, false);
    intAnswer = shown;
    m_strAnswer = std::to_string(shown);
    m_strQuestion = p_expression + " ... " + m_strAnswer;
}

void QuestionGenerator::FinishChoices(const std::string& p_expression) {
    const int r = intAnswer;
    // Drawn for every r, though its effect differs by size, so the number of draws stays the same;
    // the position follows as the second draw.
    const int pattern = Draw(0, 1);
    // Three wrong values near r that differ from each other and from r, none
    // negative for a non-negative r.
    std::array<int, 4> candidates{r + 2, r + 1, r <= 5 ? r + 5 : r - 2, r <= 1 ? r + 4 : r - 1};
    // Larger results get wider gaps. For r=60 the candidates are 70, 61, 58 and then 80 or 50 by
    // pattern; for r=4 they are 6, 5, 9, 10 or 6, 7, 9, 3.
    if (r >= 51) {
        candidates[0] = r + 10;
        candidates[3] = pattern == 1 ? r + 20 : r - 10;
    } else if (pattern == 1) {
        candidates[3] = r + 6;
    } else {
        candidates[1] = r + 3;
    }
    m_strAnswer = std::to_string(r);
    const int position = Draw(0, 3);
    // The right answer replaces one of the four candidates, leaving three wrong ones, and its
    // place overrides the index drawn earlier. With r=4, pattern 0 and position 2 the choices read
    // 6, 7, 4, 3.
    candidates[position] = r;
    m_intAnswerIndex = position;
    m_strAnswer1 = std::to_string(candidates[0]);
    m_strAnswer2 = std::to_string(candidates[1]);
    m_strAnswer3 = std::to_string(candidates[2]);
    m_strAnswer4 = std::to_string(candidates[3]);
    m_strQuestion = p_expression;
}

void QuestionGenerator::GenerateQuestion_Memorize(int p_intLevel) {
    // Widened so that an absurd level cannot overflow into a bogus length.
    const long long length = static_cast<long long>(p_intLevel) + 3;
    std::string digits;
    // Level 0 gives three digits, and a level of -3 or below gives an empty string. The digits
    // stay text, so leading zeros are kept.
    for (long long i = 0; i < length; ++i) {
        digits += static_cast<char>('0' + Draw(0, 9));
    }
    m_strQuestion = digits;
    m_strAnswer = digits;
    // A digit string has no form and no operands, so those of the question before are wiped.
    // intAnswer and m_intAnswerIndex are not touched here and keep their earlier values.
    m_intForm = -1;
    m_operands.clear();
}

int QuestionGenerator::GetFalseAnswer(int p_intAnswer) {
    const int direction = Draw(0, 1);
    // The step is at least 1, so the result always differs from the right answer: 12 becomes 13 or
    // 11, and 45 becomes 55 or 35.
    const int step = ShiftStep(p_intAnswer);
    return direction == 0 ? p_intAnswer + step : p_intAnswer - step;
}

// isBigger speaks of the expression, not of the number returned: true gives a lower number, so
// that the expression is the bigger side.
int QuestionGenerator::GetBiggerSmallerAnswer(int p_intAnswer, bool isBigger) {
    const int step = ShiftStep(p_intAnswer);
    return isBigger ? p_intAnswer - step : p_intAnswer + step;
}

} // namespace kalova

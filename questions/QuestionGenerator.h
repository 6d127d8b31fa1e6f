#pragma once
// Makes every question of the game: an arithmetic expression drawn from a
// catalogue of 29 forms (every mode but Memorize) or a digit string to memorise
// (Memorize), with the expected typed answer, four labelled choices and the index
// of the right option. Each play screen owns one; only the last question is kept.
//
// Option numbering every play screen follows:
//   Choice:        0..3 = the buttons showing ChoiceAnswer1..ChoiceAnswer4
//   TrueFalse:     0 = True, 1 = False
//   BiggerSmaller: 0 = Bigger, 1 = Equal, 2 = Smaller (the expression on the
//                  left compared with the number on the right)
// Input and Memorize are answered by typed text, compared with Answer().
//
// Every draw comes from engine::Random in a fixed order, so a seeded session
// replays the same questions on every device and in every test.
#include <optional>
#include <string>
#include <vector>
#include "questions/QuestionMode.h"

namespace kalova {

class QuestionGenerator {
public:
    struct FormRange {
        int first;
        int last; // included
    };
    // The forms a level's questions are drawn from; any level outside 0..8 plays the last row.
    static FormRange FormsOfLevel(int p_intLevel);

    int AnswerIndex() const { return m_intAnswerIndex; }
    void SetAnswerIndex(int value) { m_intAnswerIndex = value; }
    const std::string& Answer() const { return m_strAnswer; }
    void SetAnswer(const std::string& value) { m_strAnswer = value; }
    const std::string& Question() const { return m_strQuestion; }
    void SetQuestion(const std::string& value) { m_strQuestion = value; }
    const std::string& ChoiceAnswer1() const { return m_strAnswer1; }
    void SetChoiceAnswer1(const std::string& value) { m_strAnswer1 = value; }
    const std::string& ChoiceAnswer2() const { return m_strAnswer2; }
    void SetChoiceAnswer2(const std::string& value) { m_strAnswer2 = value; }
    const std::string& ChoiceAnswer3() const { return m_strAnswer3; }
    void SetChoiceAnswer3(const std::string& value) { m_strAnswer3 = value; }
    const std::string& ChoiceAnswer4() const { return m_strAnswer4; }
    void SetChoiceAnswer4(const std::string& value) { m_strAnswer4 = value; }
    // The value of the drawn expression; in TrueFalse and BiggerSmaller the number shown on the right.
    int IntAnswer() const { return intAnswer; }
    // The catalogue form of the last question; -1 for a digit string to memorise.
    int Form() const { return m_intForm; }
    // A question drawn elsewhere (a network match's host) keeps the form it was drawn with.
    void SetForm(int value) { m_intForm = value; }
    // The numbers the last form drew, in the order they were drawn; none for a digit string.
    const std::vector<int>& Operands() const { return m_operands; }

    // Memorize makes a digit string, any other mode an arithmetic question.
    void GenerateQuestion(QuestionMode p_mode, int p_intLevel);
    // Levels outside 0..8 use the forms of level 9; modes other than TrueFalse and
    // BiggerSmaller get four choices.
    void GenerateQuestion_Other(QuestionMode p_mode, int p_intLevel);
    // A question of one form (0 to 28), with the draws of GenerateQuestion_Other
    // after its choice of form: for a practice run that picks its own forms.
    void GenerateQuestion_Form(QuestionMode p_mode, int p_form);
    // p_intLevel + 3 random digits (leading zeros included); leaves AnswerIndex,
    // IntAnswer and the choices as they were.
    void GenerateQuestion_Memorize(int p_intLevel);

    // Form p_form's expression made again of the operands it once drew (a
    // kept answer's), with its value: the real result behind a true/false or
    // bigger/smaller question. Nothing when the operands do not fit the form.
    struct Expression {
        std::string text;
        int value = 0;
    };
    static std::optional<Expression> Replay(int p_form, const std::vector<int>& p_operands);

    bool IsCorrectOption(int p_option) const { return p_option == m_intAnswerIndex; }
    // Exact text comparison: "07" is not "7", and "123 " is not "123".
    bool IsCorrectAnswer(const std::string& p_answer) const { return p_answer == m_strAnswer; }

    // The number a false statement shows: one draw picks up or down, by 1 for
    // results up to 30 and by 10 above.
    static int GetFalseAnswer(int p_intAnswer);
    // The number shown when the expression is bigger (isBigger) or smaller than
    // it; same steps as GetFalseAnswer, no draw.
    static int GetBiggerSmallerAnswer(int p_intAnswer, bool isBigger);

private:
    // Draws the operands of form p_form, sets intAnswer and returns the expression text.
    std::string DrawExpression(int p_form);
    // One operand of the form being drawn, both ends included; kept for Operands().
    int DrawOperand(int p_min, int p_max);
    // Draws the form's operands and finishes the question by mode.
    void FinishForm(QuestionMode p_mode, int p_form);
    void FinishTrueFalse(const std::string& p_expression);
    void FinishBiggerSmaller(const std::string& p_expression);
    void FinishChoices(const std::string& p_expression);

    int m_intAnswerIndex = 0;
    std::string m_strAnswer;
    std::string m_strQuestion;
    std::string m_strAnswer1;
    std::string m_strAnswer2;
    std::string m_strAnswer3;
    std::string m_strAnswer4;
    int intAnswer = 0;
    int m_intForm = -1;
    std::vector<int> m_operands;
    // While replaying: the operands DrawOperand gives instead of drawing.
    const std::vector<int>* m_replay = nullptr;
    bool m_replayFits = true;
};

} // namespace kalova

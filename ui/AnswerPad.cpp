/*
 * Carries one player's answers from tap or key press to a published event. Show opens a question
 * and starts its clock; Option takes button taps, and Key takes keypad presses, including those
 * ReadKeyboard passes on. Without onGiven, Judge publishes the verdict at once and then calls
 * onAnswer. With onGiven set, the answer waits in held until Settle judges and publishes it, and
 * onAnswer is not called. The pad keeps only a pointer to the question, which must therefore live
 * until the next Show or Reset.
 */
#include "ui/AnswerPad.h"
#include <cmath>
#include "engine/Input.h"
#include "engine/Time.h"
#include "speech/ReadAloud.h"
#include "state/GameController.h"
#include "state/PracticeRun.h"
#include "ui/Texts.h"

namespace kalova::ui {
namespace {

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// The text-table keys of the option buttons, by option number: the same word
// in every language, so that a record of answers reads alike in both.
const char* const kTrueFalseWords[] = {"true", "false"};
// Indexed by option number, so option 1 is recorded as "equal"; reordering the words would put the
// wrong one in the record.
const char* const kBiggerSmallerWords[] = {"bigger", "equal", "smaller"};

const char* const kKeyboardDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

} // namespace

void AnswerPad::Reset(QuestionMode p_mode) {
    mode = p_mode;
    // Until the next Show, option taps, submits and Settle find no question and do nothing.
    question = nullptr;
    strInputValue.clear();
    speech::ReadAloud::Listen();
    speech::ReadAloud::QuestionClosed();
    panels.ShowFor(mode);
    SetText(textQuestion, "");
    for (engine::Text* choice : {panels.textA, panels.textB, panels.textC, panels.textD}) SetText(choice, "");
    SetText(panels.textTrue, T("true"));
    SetText(panels.textFalse, T("false"));
    SetText(panels.textBigger, T("bigger"));
    SetText(panels.textEqual, T("equal"));
    SetText(panels.textSmaller, T("smaller"));
}

void AnswerPad::Show(const QuestionGenerator& p_question) {
    question = &p_question;
    held.reset(); // an answer never settled was not taken by the rules
    shownAt = engine::Time::unscaledTime;
    // Wipes the line only if digits are waiting on it. A submit has already emptied strInputValue,
    // so a verdict shown there stays readable beside the next question.
    if (!strInputValue.empty()) SetText(textMessage, "");
    strInputValue.clear();
    SetText(textQuestion, p_question.Question());
    speech::ReadAloud::QuestionOpened(mode, p_question);
    if (mode != QuestionMode::Choice) return;
    SetText(panels.textA, p_question.ChoiceAnswer1());
    SetText(panels.textB, p_question.ChoiceAnswer2());
    SetText(panels.textC, p_question.ChoiceAnswer3());
    SetText(panels.textD, p_question.ChoiceAnswer4());
}

// Does not restart the clock: an answer given after this is still timed from Show.
void AnswerPad::ShowQuestionAgain() {
    if (!question) return;
    SetText(textQuestion, question->Question());
    speech::ReadAloud::QuestionOpened(mode, *question); // in sight again, so heard again
}

// A number outside the mode's range comes back as digits: in BiggerSmaller, 2 gives "smaller" but
// 3 gives "3". Choice labels are read from the question, so one must be open.
std::string AnswerPad::OptionText(int optionIndex) const {
    switch (mode) {
    case QuestionMode::TrueFalse:
        return optionIndex >= 0 && optionIndex < 2 ? kTrueFalseWords[optionIndex] : std::to_string(optionIndex);
    case QuestionMode::BiggerSmaller:
        return optionIndex >= 0 && optionIndex < 3 ? kBiggerSmallerWords[optionIndex] : std::to_string(optionIndex);
    default: break;
    }
    const std::string* labels[] = {&question->ChoiceAnswer1(), &question->ChoiceAnswer2(), &question->ChoiceAnswer3(),
                                   &question->ChoiceAnswer4()};
    return optionIndex >= 0 && optionIndex < 4 ? *labels[optionIndex] : std::to_string(optionIndex);
}

std::string AnswerPad::ExpectedOption() const {
    // A choice is expected as its number; the other modes' options as their words.
    return mode == QuestionMode::Choice ? question->Answer() : OptionText(question->AnswerIndex());
}

void AnswerPad::Option(int optionIndex) {
    if (!question || (isOpen && !isOpen())) return;
    if (onGiven) {
        // The time is taken now, so that the wait for Settle does not count as thinking time.
        // Another answer before Settle replaces this one.
        held = Held{{false, optionIndex, ""}, OptionText(optionIndex), engine::Time::unscaledTime};
        onGiven(held->given);
        return;
    }
    Judge(question->IsCorrectOption(optionIndex), ExpectedOption(), OptionText(optionIndex));
}

void AnswerPad::Settle() {
    if (!held || !question) return;
    const Held answer = std::move(*held);
    // Emptied before publishing, so a second Settle finds nothing and the answer goes out once.
    held.reset();
    if (answer.given.typed)
        Publish(question->IsCorrectAnswer(answer.given.digits), question->Answer(), answer.shown, answer.at);
    else
        Publish(question->IsCorrectOption(answer.given.option), ExpectedOption(), answer.shown, answer.at);
}

void AnswerPad::Key(const std::string& value) {
    if (isOpen && !isOpen()) return;
    if (value != "10") {
        // Deleting leaves the number in sight; only a digit blanks it.
        if (mode == QuestionMode::Memorize && value != "-1") {
            for (engine::Text* line : memorizeLines) SetText(line, "");
            speech::ReadAloud::QuestionClosed(); // the number, gone from sight, is not said again either
        }
        if (value == "-1") {
            if (!strInputValue.empty()) strInputValue.pop_back();
        } else {
            strInputValue += value;
        }
        SetText(textMessage, strInputValue);
        return;
    }
    if (!question) return;
    // Emptied before the rules hear of it: a right answer may show the next question at once.
    const std::string typed = std::move(strInputValue);
    // A moved-from string has no guaranteed content, so it is cleared explicitly.
    strInputValue.clear();
    if (onGiven) {
        held = Held{{true, -1, typed}, typed, engine::Time::unscaledTime};
        onGiven(held->given);
        return;
    }
    const bool correct = question->IsCorrectAnswer(typed);
    Judge(correct, question->Answer(), typed);
    // A miss leaves the question open, so the number shown again is the one still asked.
    if (!correct && showAgainAfterMiss && mode == QuestionMode::Memorize) ShowQuestionAgain();
}

void AnswerPad::Judge(bool correct, const std::string& expected, const std::string& given) {
    Publish(correct, expected, given, engine::Time::unscaledTime);
    // Comes last because the rules may show the next question here, replacing the question and
    // shownAt that Publish reads.
    if (onAnswer) onAnswer(correct);
}

void AnswerPad::Publish(bool correct, const std::string& expected, const std::string& given, double answeredAt) {
    AnswerEvent event;
    event.screen = screen;
    event.player = player ? player() : GameController::userName;
    event.mode = mode;
    event.level = GameController::Level();
    event.form = question->Form();
    event.operands = question->Operands();
    event.question = question->Question();
    event.expected = expected;
    event.given = given;
    event.correct = correct;
    // Shown at 10.0 s and answered at 12.5 s gives 2500.
    event.milliseconds = std::llround((answeredAt - shownAt) * 1000);
    event.practice = PracticeRun::IsActive();
    AnswerEvents::Publish(event);
}

bool AnswerPad::Covered() const {
    for (const engine::GameObject* panel : covers)
        if (Shown(panel)) return true;
    return false;
}

void AnswerPad::ReadKeyboard() {
    if (engine::Input::Focus() || !Shown(panels.panelInput) || Covered()) return;
    // Digits are read before Return, so a digit and Return pressed in the same frame submit the
    // number with that digit included.
    for (const char* digit : kKeyboardDigits)
        if (engine::Input::GetKeyDown(digit)) Key(digit);
    if (engine::Input::GetKeyDown("Backspace")) Key("-1");
    if (engine::Input::GetKeyDown("Return")) Key("10");
}

} // namespace kalova::ui

#pragma once
// One player's answer controls and the one road every answer takes to the
// rules. The pad shows the panel of the question mode, keeps the digits typed
// on the keypad ("0"…"9" add one, "-1" deletes the last, "10" submits), reads a
// desktop keyboard (the digits of the main row and of the numeric keypad,
// Backspace, Return and keypad Enter: the platform hands both digit rows in as
// "0"…"9" and keypad Enter as "Return") while nothing covers the answers, and
// takes the number to remember away at the first digit typed. Each judged
// answer is published once as an AnswerEvent, then handed to the screen.
// A screen shared by two players has one pad per player.
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "questions/QuestionGenerator.h"
#include "questions/QuestionMode.h"
#include "state/AnswerEvent.h"
#include "ui/AnswerPanels.h"

namespace kalova::ui {

class AnswerPad {
public:
    // ---- set up by the screen's layout
    AnswerPanels panels;
    engine::Text* textQuestion = nullptr; // this player's question line
    engine::Text* textMessage = nullptr;  // shows the digits typed so far
    // Question lines the number to remember leaves at the first digit typed
    // (on a shared screen, both players' lines).
    std::vector<engine::Text*> memorizeLines;
    // Panels that cover the answers while shown: the keyboard is not read under them.
    std::vector<const engine::GameObject*> covers;

    // ---- set up by the screen's script
    AnswerScreen screen = AnswerScreen::Single;
    std::function<std::string()> player; // who answers on this pad, as stored
    // The rules take an answer from this player now (a locked-out player's taps do nothing).
    std::function<bool()> isOpen;
    // Memorize: a wrong submit shows the number again.
    bool showAgainAfterMiss = false;
    // The rules' part of an answer, after it was published.
    std::function<void(bool correct)> onAnswer;

    // What a player gave, for rules that judge elsewhere (a network match's host).
    struct Given {
        bool typed = false;
        int option = -1;
        std::string digits;
    };
    // Set, the pad judges nothing: it hands over what was given and holds the
    // answer until Settle() brings the answer of its question.
    std::function<void(const Given&)> onGiven;

    std::string strInputValue; // the digits typed for the open question

    // A fresh start in a question mode: its panel alone, the option words from the
    // text table, blank choices and question (nothing shows under the countdown), nothing typed.
    void Reset(QuestionMode mode);
    // Shows a question on this pad and starts its answer clock; digits typed for
    // an earlier question go with it.
    void Show(const QuestionGenerator& question);
    // The question as shown again, for a screen that brings back the number to remember.
    void ShowQuestionAgain();

    // The held answer, judged against the answer its question now carries, is
    // published; nothing happens when none is held.
    void Settle();

    void Option(int optionIndex);
    void Key(const std::string& value);
    // Desktop keys on this pad's keypad; call once a frame.
    void ReadKeyboard();
    bool Covered() const;

    QuestionMode Mode() const { return mode; }

private:
    void Judge(bool correct, const std::string& expected, const std::string& given);
    void Publish(bool correct, const std::string& expected, const std::string& given, double answeredAt);
    // What a choice, true/false or bigger/equal/smaller question expects, as the player would give it.
    std::string ExpectedOption() const;
    // The option's word or label as the player saw it.
    std::string OptionText(int optionIndex) const;

    QuestionMode mode = QuestionMode::Choice;
    const QuestionGenerator* question = nullptr;
    double shownAt = 0; // unscaled seconds when the question was shown
    struct Held {
        Given given;
        std::string shown; // what the player gave, as it read on the screen
        double at = 0;     // unscaled seconds of the answer
    };
    std::optional<Held> held;
};

} // namespace kalova::ui

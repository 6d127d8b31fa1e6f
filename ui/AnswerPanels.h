#pragma once
// The answer controls of every play screen, one panel per question mode:
// four choices (Choice), the keypad (Input and Memorize), True/False and
// Bigger/Equal/Smaller. Buttons pass the option numbers of the
// question generator; keypad keys pass "0"…"9", "-1" (delete) and "10" (submit).
// `suffix` names the second set on a shared screen ("_2").
#include <functional>
#include <string>
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "questions/QuestionMode.h"

namespace kalova::ui {

struct AnswerPanels {
    engine::GameObject *panelChoice = nullptr, *panelInput = nullptr, *panelTrueFalse = nullptr, *panelBigger = nullptr;
    engine::GameObject *buttonA = nullptr, *buttonB = nullptr, *buttonC = nullptr, *buttonD = nullptr;
    engine::Text *textA = nullptr, *textB = nullptr, *textC = nullptr, *textD = nullptr;
    engine::Text *textTrue = nullptr, *textFalse = nullptr;
    engine::Text *textBigger = nullptr, *textEqual = nullptr, *textSmaller = nullptr;

    // Shows exactly the panel of a question mode (the typed modes share the keypad).
    void ShowFor(QuestionMode mode) const;
};

AnswerPanels BuildAnswerPanels(engine::GameObject& parent, engine::Rect area, std::function<void(int)> onOption,
                               std::function<void(const std::string&)> onKey, const std::string& suffix = "");

} // namespace kalova::ui

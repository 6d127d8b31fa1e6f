#pragma once
// Pieces the single-player and multiplayer play screens share: the message
// line under the question and the countdown overlay before the first question.
#include <string>
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "questions/QuestionMode.h"

namespace kalova::ui {

// The message line "textMessage"; in the typed-answer modes it is also the box
// the digits go in, so it gets one.
engine::Text& MessageLine(engine::GameObject& root, engine::Rect rect, float size, QuestionMode mode);

// The speaker on a question card ("buttonRepeatQuestion" + suffix) that says the open question again.
void RepeatQuestionButton(engine::GameObject& card, engine::Rect rect, const std::string& suffix = "");

struct Countdown {
    engine::GameObject* panel = nullptr;
    engine::Text* text = nullptr;
};
// "panelCountdown" (hidden at first) covering the screen, with "textCountdown" on a disc.
// The count stays on one line and shrinks ("Level 10"); only the break before "Go" breaks.
Countdown CountdownOverlay(engine::GameObject& root, engine::Color accent);

} // namespace kalova::ui

#pragma once
// Pieces the play screens share: the message line under the question, the
// countdown overlay before the first question, the answer panels bound to the
// screen's handlers and the leave and finish dialogs. The templates fill a
// screen whose layout fields carry the design's names (panelPaused, textPausedYes, …).
#include <functional>
#include <string>
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "questions/QuestionMode.h"
#include "ui/AnswerPanels.h"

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

template <typename Screen>
void BuildCountdown(engine::GameObject& root, Screen& play, engine::Color accent) {
    Countdown countdown = CountdownOverlay(root, accent);
    play.panelCountdown = countdown.panel;
    play.textCountdown = countdown.text;
}

// A flat pill that takes no taps, an icon on a round plate at its left and a
// bold white text (named `textName`) in the rest: the progress and score lines.
engine::Text& StatusPill(engine::GameObject& root, const std::string& name, engine::Rect rect, engine::Color color,
                         const std::string& icon, const std::string& textName, float textSize,
                         engine::HAlign align = engine::HAlign::Center);

// The card "Question" (plus `suffix`) holding the bold question line "textQuestion" (plus `suffix`)
// and the speaker that says it again.
engine::Text& QuestionCard(engine::GameObject& root, engine::Rect rect, float textSize, const std::string& suffix = "");

// The answer panels of every mode in `area`, their taps going to the screen's
// OnAnswerClick and OnInputAnswerClick and their widgets to its answer pad.
template <typename Screen>
void BuildAnswers(engine::GameObject& root, engine::Rect area, Screen& play) {
    play.pad.panels = BuildAnswerPanels(
        root, area, [&play](int option) { play.OnAnswerClick(option); },
        [&play](const std::string& key) { play.OnInputAnswerClick(key); });
}

// A dialog's bold heading.
engine::Text& Heading(engine::GameObject& card, const std::string& name, engine::Rect rect);

struct PausedDialog {
    engine::GameObject* panel = nullptr;
    engine::Text *title = nullptr, *message = nullptr, *yes = nullptr, *no = nullptr;
};
// "panelPaused" (hidden at first): the question whether to leave, Yes and No; Escape answers No.
PausedDialog MakePausedDialog(engine::GameObject& root, std::function<void(bool isYes)> onAnswer);
// The dialog's texts in the current language.
void ShowPausedTexts(engine::Text* title, engine::Text* message, engine::Text* yes, engine::Text* no);

template <typename Screen>
void BuildPausedDialog(engine::GameObject& root, Screen& play) {
    PausedDialog dialog = MakePausedDialog(root, [&play](bool isYes) { play.OnPausedClick(isYes); });
    play.panelPaused = dialog.panel;
    play.textPausedTitle = dialog.title;
    play.textPausedMessage = dialog.message;
    play.textPausedYes = dialog.yes;
    play.textPausedNo = dialog.no;
}

struct FinishLayout {
    float height;         // of the card
    engine::Rect message; // where the message goes on the card
    float messageSize;    // its letters
    float okTop;          // the OK button's top on the card
};
struct FinishDialog {
    engine::GameObject* panel = nullptr;
    engine::Text *title = nullptr, *message = nullptr;
};
// "panelFinish" (hidden at first): a trophy, "textFinishTitle", "textFinishMessage"
// and an OK button ("buttonCloseFinish") that Escape presses too.
FinishDialog MakeFinishDialog(engine::GameObject& root, FinishLayout layout, std::function<void()> onOk);

template <typename Screen>
void BuildFinishDialog(engine::GameObject& root, Screen& play, FinishLayout layout, std::function<void()> onOk) {
    FinishDialog dialog = MakeFinishDialog(root, layout, std::move(onOk));
    play.panelFinish = dialog.panel;
    play.textFinishTitle = dialog.title;
    play.textFinishMessage = dialog.message;
}

} // namespace kalova::ui

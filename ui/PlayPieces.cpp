/*
 * Builds the widgets that play screens have in common, from the message line to the finish dialog.
 * Each builder adds named objects under the parent it is given and hands back the texts, and where
 * needed the panel, that the screen works with later. Most texts start empty and the overlay
 * starts hidden, so the screen must fill and show them itself. The two dialogs follow one pattern:
 * MakeDialog gives the panel and card, the card gets its texts and buttons, and Escape is tied to
 * one button.
 */
#include "ui/PlayPieces.h"
#include <cmath>
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/TextScale.h"
#include "speech/ReadAloud.h"
#include "ui/AnswerShapes.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova::ui {

engine::Text& MessageLine(engine::GameObject& root, engine::Rect rect, float size, QuestionMode mode) {
    engine::GameObject& line = root.AddChild("Message");
    line.SetRect(rect);
    if (IsTyped(mode)) {
        auto& box = line.AddComponent<engine::Image>(theme::kCard, rect.h / 2);
        box.raycastTarget = false;
        box.borderColor = theme::kGrey;
        box.borderWidth = 2;
    }
    auto& text = Label(line, "textMessage", {12, 0, rect.w - 24, rect.h}, "", size, theme::kHeader);
    text.bold = true;
    // The mark watches this text through a pointer. Copying a VerdictMark leaves that pointer
    // null, so a copied line needs its own mark set up again.
    line.AddComponent<VerdictMark>(&text);
    return text;
}

void RepeatQuestionButton(engine::GameObject& card, engine::Rect rect, const std::string& suffix) {
    IconButton(
        card, "buttonRepeatQuestion" + suffix, rect, "Images/SpeakerOn", [] { speech::ReadAloud::Repeat(); },
        theme::kBackgroundDeep);
}

Countdown CountdownOverlay(engine::GameObject& root, engine::Color accent) {
    engine::GameObject& panel = FullFrame(root, "panelCountdown");
    panel.AddComponent<engine::Image>(theme::kShade);
    engine::GameObject& disc = panel.AddChild("Disc");
    // A 300 square with a corner radius of 150 is a full circle.
    disc.SetRect({120, 330, 300, 300});
    auto& image = disc.AddComponent<engine::Image>(accent, 150);
    image.shadow = 6;
    image.borderColor = theme::kWhite;
    image.borderWidth = 8;
    // Margins of 24 at the sides and 40 above and below centre the text on the disc and keep it
    // off the border of 8.
    auto& text = Label(disc, "textCountdown", {24, 40, 252, 220}, "", 80, theme::kWhite);
    text.bold = true;
    text.wrap = false;
    panel.SetActive(false);
    return {&panel, &text};
}

engine::Text& StatusPill(engine::GameObject& root, const std::string& name, engine::Rect rect, engine::Color color,
                         const std::string& icon, const std::string& textName, float textSize, engine::HAlign align) {
    engine::GameObject& pill = Card(root, name, rect, color, rect.h / 2);
    pill.GetComponent<engine::Image>()->raycastTarget = false;
    // For a pill 40 high, inset is 5 (5.2 rounded), the plate 30 and left 40, so the text starts
    // one pill height in; at a width of 200 it gets 155.
    const float inset = std::round(rect.h * 0.13f), plate = rect.h - 2 * inset, left = plate + 2 * inset;
    Badge(pill, "Badge", {inset, inset, plate, plate}, theme::kWhite.WithAlpha(50), icon);
    auto& text = Label(pill, textName, {left, 0, rect.w - left - inset, rect.h}, "", textSize, theme::kWhite, align);
    text.bold = true;
    return text;
}

engine::Text& QuestionCard(engine::GameObject& root, engine::Rect rect, float textSize, const std::string& suffix) {
    engine::GameObject& card = Card(root, "Question" + suffix, rect, theme::kCard, 24);
    card.GetComponent<engine::Image>()->raycastTarget = false;
    // At 1x the question keeps clear of the speaker on both sides; larger type takes the card's width, its
    // line passing under the speaker in the corner.
    const float inset = engine::TextScale::Get() > 1 ? 10 : 58;
    auto& text = Label(card, "textQuestion" + suffix, {inset, 0, rect.w - 2 * inset, rect.h}, "", textSize, theme::kHeader);
    text.bold = true;
    // On a card 500 wide the speaker spans 446 to 490. At 1x the text ends at 442, which is why
    // its inset is 58.
    RepeatQuestionButton(card, {rect.w - 54, 10, 44, 44}, suffix);
    return text;
}

engine::Text& Heading(engine::GameObject& card, const std::string& name, engine::Rect rect) {
    auto& text = Label(card, name, rect, "", theme::kHeadingSize, theme::kHeader);
    text.bold = true;
    return text;
}

// Both buttons call onAnswer, so each keeps its own copy. It must not be empty, since calling an
// empty std::function throws. The texts stay blank until ShowPausedTexts.
PausedDialog MakePausedDialog(engine::GameObject& root, std::function<void(bool isYes)> onAnswer) {
    auto dialog = MakeDialog(root, "panelPaused", 300);
    PausedDialog made;
    made.panel = &dialog.panel;
    made.title = &Heading(dialog.card, "textPausedTitle", {20, 26, 420, 50});
    made.message = &Label(dialog.card, "textPausedMessage", {20, 88, 420, 70}, "", theme::kBodySize, theme::kInk);
    made.yes = &CaptionButton(dialog.card, "textPausedYes", {30, 196, 192, 72}, theme::kPink, [onAnswer] {
                    onAnswer(true);
                }).caption;
    made.no = &CaptionButton(dialog.card, "textPausedNo", {238, 196, 192, 72}, theme::kBlue, [onAnswer] {
                   onAnswer(false);
               }).caption;
    // Escape finds the No button by name here, so this string must change along with that button's
    // name.
    EscapePresses(dialog.panel, "buttonPausedNo");
    return made;
}

// Looks the words up at the moment of the call; after a language change it has to be called again.
void ShowPausedTexts(engine::Text* title, engine::Text* message, engine::Text* yes, engine::Text* no) {
    SetText(title, "[" + T("paused") + "]");
    SetText(message, T("paused_message"));
    SetText(yes, T("yes"));
    SetText(no, T("no"));
}

// The badge and title have fixed places, the title ending at 158, so layout.message should start
// below that, and layout.height must leave room for the OK button, which is 72 tall from okTop.
FinishDialog MakeFinishDialog(engine::GameObject& root, FinishLayout layout, std::function<void()> onOk) {
    auto dialog = MakeDialog(root, "panelFinish", layout.height);
    FinishDialog made;
    made.panel = &dialog.panel;
    Badge(dialog.card, "Badge", {190, 20, 80, 80}, theme::kGold, "Images/Icons/Trophy");
    made.title = &Heading(dialog.card, "textFinishTitle", {20, 112, 420, 46});
    made.message = &Label(dialog.card, "textFinishMessage", layout.message, "", layout.messageSize, theme::kInk);
    auto ok =
        CaptionButton(dialog.card, "textCloseFinish", {140, layout.okTop, 180, 72}, theme::kTeal, std::move(onOk));
    // The caption is the same in every language, so it is set once here and not handed back.
    ok.caption.SetText("OK");
    EscapePresses(dialog.panel, ok.button);
    return made;
}

} // namespace kalova::ui

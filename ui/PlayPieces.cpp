#include "ui/PlayPieces.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "speech/ReadAloud.h"
#include "ui/AnswerShapes.h"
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
    line.AddComponent<VerdictMark>(&text);
    return text;
}

void RepeatQuestionButton(engine::GameObject& card, engine::Rect rect, const std::string& suffix) {
    IconButton(
        card, "buttonRepeatQuestion" + suffix, rect, "Images/SpeakerOn", [] { speech::ReadAloud::Repeat(); },
        theme::kBackgroundDeep);
}

Countdown CountdownOverlay(engine::GameObject& root, engine::Color accent) {
    engine::GameObject& panel = root.AddChild("panelCountdown");
    panel.SetRect({0, 0, engine::kLogicalWidth, engine::kLogicalHeight});
    panel.AddComponent<engine::Image>(theme::kShade);
    engine::GameObject& disc = panel.AddChild("Disc");
    disc.SetRect({120, 330, 300, 300});
    auto& image = disc.AddComponent<engine::Image>(accent, 150);
    image.shadow = 6;
    image.borderColor = theme::kWhite;
    image.borderWidth = 8;
    auto& text = Label(disc, "textCountdown", {24, 40, 252, 220}, "", 80, theme::kWhite);
    text.bold = true;
    text.wrap = false;
    panel.SetActive(false);
    return {&panel, &text};
}

} // namespace kalova::ui

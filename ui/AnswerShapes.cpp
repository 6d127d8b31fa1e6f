/*
 * Adds signs that do not depend on colour, as long as the shapes option is on. AddAnswerShapes
 * puts badges on the choice buttons once, when the panels are built, while VerdictMark reads the
 * option and the message again at each draw. The verdict is recognised from the end of the shown
 * text, so whoever writes the message has to leave the translated word last.
 */
#include "ui/AnswerShapes.h"

#include <algorithm>
#include <array>
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/TextScale.h"
#include "state/AccessOptions.h"
#include "ui/Texts.h"
#include "ui/Theme.h"

namespace kalova::ui {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    // An empty ending is refused, since every text would match it. The size check comes before the
    // subtraction, which would otherwise wrap round for a text shorter than the ending.
    return !end.empty() && text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::string ShapeSprite(int index) {
    static const std::array<const char*, 6> shapes{"Circle", "Square", "Triangle", "Diamond", "Star", "Plus"};
    return std::string("Images/Shapes/") + shapes[size_t(index) % shapes.size()];
}

void AddAnswerShapes(const AnswerPanels& panels) {
    if (!AccessOptions::Shapes()) return;
    const std::array<engine::GameObject*, 4> buttons{panels.buttonA, panels.buttonB, panels.buttonC, panels.buttonD};
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        engine::GameObject& shape = buttons[i]->AddChild("Shape");
        shape.SetRect({14, 14, 34, 34});
        auto& image = shape.AddComponent<engine::Image>();
        image.SetSprite(ShapeSprite(int(i)));
        // The badge lies on top of the button and must let taps through to it.
        image.raycastTarget = false;
    }
}

void VerdictMark::Draw(engine::Canvas& canvas, const engine::Rect& frame, bool turned) {
    if (!message_ || !AccessOptions::Shapes()) return;
    const std::string& shown = message_->text();
    // "Incorrect!" first: in some language the word for right may end the word for wrong.
    const bool wrong = EndsWith(shown, T("incorrect"));
    if (!wrong && !EndsWith(shown, T("correct"))) return;
    // Beside the word: just before the centred line, as wide as the line is high.
    const float size = message_->fontSize * engine::TextScale::Get();
    const engine::Vec2 line = canvas.MeasureText(engine::PlainText(shown), {size, message_->bold});
    const engine::Rect text = message_->gameObject().WorldRect();
    const float mark = std::min(frame.h, size * 1.1f);
    // With the text area at x 20 and 500 wide, a line of 200 and a mark of 44, x is 20 + 150 - 44
    // - 8 = 118. A line too long for that keeps its mark at the frame's left edge.
    float x = std::max(frame.x, text.x + (text.w - line.x) / 2 - mark - 8);
    // Mirrored within the frame: for a frame at 20, 500 wide, 118 becomes 20 + 500 - 98 - 44 =
    // 378.
    if (turned) x = frame.x + frame.w - (x - frame.x) - mark; // the far player reads it the other way round
    canvas.DrawImage(wrong ? "Images/Icons/Close" : "Images/Icons/Check",
                     {x, frame.y + (frame.h - mark) / 2, mark, mark}, wrong ? theme::kPink : theme::kTeal, turned);
}

} // namespace kalova::ui

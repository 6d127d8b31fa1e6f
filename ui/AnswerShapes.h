#pragma once
// Colour is never the only sign (the shapes option, on by default): the four
// answer buttons carry a circle, a square, a triangle and a diamond, each
// lobby colour a shape of its own, and a verdict on the message line a tick
// or a cross beside its word.
#include <string>
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/AnswerPanels.h"

namespace kalova::ui {

// The shape of answer button `index` (0..3), of duel player `index` (0, 1) and of
// lobby colour `index` (0..5); the six shapes come round again past the sixth.
std::string ShapeSprite(int index);

// A shape badge "Shape" in the corner of each choice button, while the option is on.
void AddAnswerShapes(const AnswerPanels& panels);

// Draws a tick before "Correct!" and a cross before "Incorrect!" while the
// message line shows one of them (with or without a player's name in front).
class VerdictMark : public engine::ComponentOf<VerdictMark> {
public:
    VerdictMark() = default;
    explicit VerdictMark(engine::Text* message) : message_(message) {}
    VerdictMark(const VerdictMark&) {} // a copy's message is its own line's: set by its builder

    void Draw(engine::Canvas& canvas, const engine::Rect& frame, bool turned) override;

private:
    engine::Text* message_ = nullptr;
};

} // namespace kalova::ui

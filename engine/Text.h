#pragma once
// A rich-text label. The raw markup is what the game sets and the driver
// reads; drawing lays it out in the object's rectangle at its size times the
// player's text size, wrapping at blanks. It does not shrink to fit: layouts
// make room for its lines (a taller box, a card grown by ui::Grown), and only
// a text whose length nobody can plan for (a name a player typed) may shrink,
// down to `minSize` times the text size.
#include <string>
#include "engine/GameObject.h"
#include "engine/RichText.h"

namespace engine {

class Text : public ComponentOf<Text> {
public:
    Text() = default;
    explicit Text(std::string markup) : text_(std::move(markup)) {}

    const std::string& text() const { return text_; }
    void SetText(const std::string& markup);

    float fontSize = 26;
    float minSize = 0; // 0: never shrinks; else the smallest size at 1x
    bool bold = false;
    bool wrap = true;
    float padLeft = 0; // room kept free at the left of the rectangle (for a mark drawn beside the text)
    Color color = Color::Hex(0x222222);
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    std::string spriteSet; // folder of the inline images: spriteSet + "/" + N

    void Draw(Canvas& canvas, const Rect& frame, bool turned) override;

private:
    std::string text_;
};

} // namespace engine

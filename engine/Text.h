#pragma once
// A rich-text label. The raw markup is what the game sets and the driver
// reads; drawing lays it out in the object's rectangle at its size times the
// player's text size, wrapping at blanks. It does not shrink to fit: layouts
// make room for its lines (a taller box, a card grown by ui::Grown), and only
// a text whose length nobody can plan for (a name a player typed) may shrink,
// down to `minSize` times the text size.
#include <optional>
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
    // The layout of the text in a frame of that size, kept from the last frame that drew it while
    // nothing it depends on changed: a screen draws every text at each frame it shows, and most of
    // them are laid out alike frame after frame.
    const RichLayout& LaidOut(Canvas& canvas, float width, float height);

    struct LayoutKey { // with the text itself
        unsigned long canvas = 0;
        float width = 0, height = 0, fontSize = 0, minSize = 0, scale = 0;
        bool bold = false, wrap = false;
        HAlign align = HAlign::Center;
        VAlign valign = VAlign::Middle;
        bool operator==(const LayoutKey&) const = default;
    };
    struct KeptLayout {
        std::string text;
        LayoutKey key;
        RichLayout layout;
    };

    std::string text_;
    std::optional<KeptLayout> kept_;
};

} // namespace engine

#pragma once
// One drawing call of a frame, kept by value so that a frame can be drawn
// again later: offscreen for a screenshot, or only where it changed.
#include <string>
#include "engine/Canvas.h"

namespace engine {

struct DrawOp {
    enum class Kind { Fill, Stroke, Image, Text, PushClip, PopClip };
    Kind kind = Kind::Fill;
    Rect rect;
    Color color;
    float radius = 0;
    float width = 0;
    std::string text; // the image's resource path or the text itself
    TextStyle style;
    bool turned = false;

    // Same call, so the same pixels when drawn at the same place under the same clip.
    friend bool operator==(const DrawOp& a, const DrawOp& b) {
        return a.kind == b.kind && a.rect == b.rect && a.color == b.color && a.radius == b.radius &&
               a.width == b.width && a.style.size == b.style.size && a.style.bold == b.style.bold &&
               a.turned == b.turned && a.text == b.text;
    }
};

} // namespace engine

#pragma once
// One drawing call of a frame, kept by value so that a frame can be drawn
// again later: offscreen for a screenshot, or only when one is asked for.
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
};

} // namespace engine

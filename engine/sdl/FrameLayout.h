#pragma once
// Where the logical portrait frame sits in a window of any shape: scaled as
// large as fits and centred, the rest of the window left as bars.
#include <cmath>
#include "engine/Geometry.h"
#include "engine/Platform.h"

namespace engine {

struct FrameLayout {
    float scale = 1;
    Vec2 offset; // top-left of the frame in window pixels

    static FrameLayout Fit(int pixelWidth, int pixelHeight) {
        FrameLayout f;
        f.scale = std::min(pixelWidth / kLogicalWidth, pixelHeight / kLogicalHeight);
        if (!(f.scale > 0)) f.scale = 1; // a minimised window reports 0x0
        f.offset = {(pixelWidth - kLogicalWidth * f.scale) / 2, (pixelHeight - kLogicalHeight * f.scale) / 2};
        return f;
    }

    // Whole pixels, edges rounded on their own so that neighbouring rectangles
    // neither overlap nor leave a gap.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    PixelRect ToPixels(const Rect& r) const {
        int x0 = int(std::lround(offset.x + r.x * scale)), y0 = int(std::lround(offset.y + r.y * scale));
        int x1 = int(std::lround(offset.x + (r.x + r.w) * scale)),
            y1 = int(std::lround(offset.y + (r.y + r.h) * scale));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    PixelRect Frame() const { return ToPixels({0, 0, kLogicalWidth, kLogicalHeight}); }
    Vec2 ToLogical(Vec2 pixel) const { return {(pixel.x - offset.x) / scale, (pixel.y - offset.y) / scale}; }
};

} // namespace engine

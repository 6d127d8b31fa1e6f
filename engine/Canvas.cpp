#include "engine/Canvas.h"
#include <atomic>

namespace engine {

unsigned long Canvas::NextSerial() {
    static std::atomic<unsigned long> next{1};
    return next++;
}

Vec2 NullCanvas::MeasureText(const std::string& utf8, const TextStyle& style) {
    // Count code points, not bytes, so layouts match what a font would give roughly.
    int points = 0;
    for (unsigned char ch : utf8)
        if ((ch & 0xC0) != 0x80) ++points;
    return {points * style.size * 0.55f, style.size * 1.2f};
}

} // namespace engine

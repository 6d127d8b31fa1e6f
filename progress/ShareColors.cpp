/*
 * Turns a percentage into a colour by blending between three fixed stops, and picks a readable ink
 * for a given background by its brightness.
 */
#include "progress/ShareColors.h"

#include <algorithm>

namespace kalova {
namespace {

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    // The difference is signed because a channel may fall; adding 0.5 rounds instead of
    // truncating.
    auto channel = [t](uint8_t x, uint8_t y) { return uint8_t(float(x) + (float(y) - float(x)) * t + 0.5f); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

} // namespace

engine::Color ShareColor(int percent) {
    const engine::Color low = engine::Color::Hex(0xE0527E), middle = engine::Color::Hex(0xF2C14E),
                        high = engine::Color::Hex(0x1FA38A);
    const float t = float(std::clamp(percent, 0, 100)) / 100.f;
    // Most players sit between 60% and 100%: the scale spends its range there.
    const float bent = std::clamp((t - 0.4f) / 0.6f, 0.f, 1.f);
    // 40% and below stay pink, 70% is gold, 85% lies halfway to teal.
    return bent < 0.5f ? Mix(low, middle, bent * 2) : Mix(middle, high, (bent - 0.5f) * 2);
}

engine::Color NoShareColor() { return engine::Color::Hex(0xE4E6EE); }

engine::Color InkOn(engine::Color background) {
    // Brightness times 1000, from 0 to 255000; gold gives 194541 and gets dark ink, teal 120682
    // and gets white.
    const int light = 299 * background.r + 587 * background.g + 114 * background.b;
    return light > 150000 ? engine::Color::Hex(0x2B2D42) : engine::Color::Hex(0xFFFFFF);
}

} // namespace kalova

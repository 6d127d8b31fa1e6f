/*
 * Supplies the arithmetic for placing and colouring things: points, rectangles, 8-bit colours, and
 * a placement that maps local points to the world and back.
 */
#pragma once
// Small value types for positions, rectangles and colours in the logical frame.
#include <algorithm>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // Right and bottom edges are outside, so rectangles side by side share no point and an empty
    // one contains nothing.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    // The size stops at zero but the corner still moves: width 10 inset by 8 gives width 0 at x +
    // 8.
    Rect Inset(float d) const { return {x + d, y + d, std::max(0.f, w - 2 * d), std::max(0.f, h - 2 * d)}; }
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
};

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static constexpr Color Hex(uint32_t rgb, uint8_t alpha = 255) {
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
    }
    Color Scaled(float f) const {
        // Clamped before the cast, since 200 * 1.5 = 300 would not fit in 8 bits.
        auto s = [f](uint8_t c) { return uint8_t(std::clamp(c * f, 0.f, 255.f)); };
        return {s(r), s(g), s(b), a};
    }
    Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
};

// Where an object's local frame sits in the world: world = scale * local + offset,
// with scale +1 or -1 (a subtree turned half a turn has -1).
struct Placement {
    float scale = 1;
    Vec2 offset;
    Vec2 Apply(Vec2 p) const { return {scale * p.x + offset.x, scale * p.y + offset.y}; }
    // Multiplying undoes the scale only because +1 and -1 are their own reciprocals.
    Vec2 Inverse(Vec2 p) const { return {(p.x - offset.x) * scale, (p.y - offset.y) * scale}; }
    bool Turned() const { return scale < 0; }
    Rect ApplyRect(float w, float h) const {
        // When turned, the local origin lands at the bottom right in the world, so the smaller
        // coordinates give the top-left corner.
        Vec2 a = Apply({0, 0}), b = Apply({w, h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(w), std::abs(h)};
    }
};

} // namespace engine

#pragma once
// A point or direction in the world of the light physics (units, y up, z away
// from the camera), as opposed to Vec2 positions in the logical frame.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Part way from a to b; t is clamped to 0..1.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return a + (b - a) * t;
    }
    // Component by component (scales).
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 Abs(Vec3 a) { return {std::abs(a.x), std::abs(a.y), std::abs(a.z)}; }
};

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine

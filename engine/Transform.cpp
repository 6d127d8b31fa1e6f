/*
 * The setters for position, scale and size store their value and let Place project it through the
 * main camera into the object's rectangle. Turns are only stored; Axis works the axes out from
 * them when asked, so turning leaves the rectangle alone. WorldPosition falls back on the
 * rectangle for objects without a transform.
 */
#include "engine/Transform.h"
#include <cmath>
#include "engine/Camera.h"

namespace engine {

void Transform::SetPosition(Vec3 p) {
    position_ = p;
    Place();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Place();
}

void Transform::SetSize(Vec2 s) {
    size_ = s;
    Place();
}

Vec3 Transform::Axis(int axis) const {
    // Turns about z, then x, then y, as the usual Euler convention of game engines.
    constexpr float kRadians = 3.14159265358979f / 180;
    float cx = std::cos(eulerAngles_.x * kRadians), sx = std::sin(eulerAngles_.x * kRadians);
    float cy = std::cos(eulerAngles_.y * kRadians), sy = std::sin(eulerAngles_.y * kRadians);
    float cz = std::cos(eulerAngles_.z * kRadians), sz = std::sin(eulerAngles_.z * kRadians);
    Vec3 v = axis == 0 ? Vec3{1, 0, 0} : axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    // With z = 90 the right axis {1, 0, 0} becomes {0, 1, 0} here.
    v = {v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
    v = {v.x, v.y * cx - v.z * sx, v.y * sx + v.z * cx};
    v = {v.x * cy + v.z * sy, v.y, -v.x * sy + v.z * cy};
    return v;
}

Vec3 Transform::Right() const { return Axis(0); }
Vec3 Transform::Up() const { return Axis(1); }
Vec3 Transform::Forward() const { return Axis(2); }

void Transform::Place() {
    // Values set before the transform is attached wait in the fields until Awake places it.
    if (!attached()) return;
    const Camera& camera = Camera::Main();
    float ppu = camera.PixelsPerUnit();
    Vec2 centre = camera.WorldToScreen(position_);
    float w = std::abs(size_.x * localScale_.x) * ppu;
    float h = std::abs(size_.y * localScale_.y) * ppu;
    // Only the corner is rounded, so the size stays the same while the object drifts.
    Vec2 a{std::round(centre.x - w / 2), std::round(centre.y - h / 2)};
    Vec2 b{a.x + w, a.y + h};
    GameObject& o = gameObject();
    if (o.parent()) {
        Placement p = o.parent()->WorldPlacement();
        a = p.Inverse(a);
        b = p.Inverse(b);
    }
    // Taking the minimum finds the top-left corner even if the parent's inverse swaps the two.
    o.SetRect({std::min(a.x, b.x), std::min(a.y, b.y), w, h});
}

Vec3 WorldPosition(const GameObject& object) {
    if (auto* t = object.GetComponent<Transform>()) return t->position();
    return Camera::Main().ScreenToWorld(object.WorldRect().Center(), -Camera::Main().position.z);
}

} // namespace engine

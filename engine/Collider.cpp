/*
 * Shapes are worked out afresh on each call from the object's Transform, or from its widget
 * rectangle seen by the main camera, so they follow moves without any cached state. Raycast and
 * Overlaps both build on that centre and half size. Pointer events are turned into a camera ray
 * and reach the listeners only when the ray hits.
 */
#include "engine/Collider.h"
#include <algorithm>
#include <cmath>
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace engine {
namespace {

float& Part(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float Part(const Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

} // namespace

Collider::~Collider() { Physics::Unregister(*this); }

void Collider::OnEnable() { Physics::Register(*this); }
void Collider::OnDisable() { Physics::Unregister(*this); }

Vec3 Collider::WorldCenter() const {
    // Only a Transform scales the offset; a plain widget adds it as it is.
    if (auto* t = gameObject().GetComponent<Transform>()) return t->position() + Vec3::Scale(center, t->localScale());
    return WorldPosition(gameObject()) + center;
}

Vec3 Collider::WorldExtents() const {
    Vec3 scale{1, 1, 1};
    Vec3 picture;
    if (auto* t = gameObject().GetComponent<Transform>()) {
        scale = Vec3::Abs(t->localScale());
        picture = {t->size().x, t->size().y, 0};
    } else {
        // A plain widget: its rectangle seen by the camera.
        Rect r = gameObject().WorldRect();
        float ppu = Camera::Main().PixelsPerUnit();
        picture = {r.w / ppu, r.h / ppu, 0};
    }
    if (shape == Shape::Sphere) {
        // One radius fits all parts, so a scale of (1, 2, 1) turns 0.5 into 1.
        float r = radius * std::max({scale.x, scale.y, scale.z});
        return {r, r, r};
    }
    Vec3 box = size;
    // The picture has no depth, so z may stay 0. Such a flat box can still be hit: its enter and
    // leave distances are then equal.
    for (int i = 0; i < 3; ++i)
        if (Part(box, i) == 0) Part(box, i) = Part(picture, i);
    return Vec3::Scale(box, scale) * 0.5f;
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vec3 c = WorldCenter();
    Vec3 e = WorldExtents();
    float t = 0;
    if (shape == Shape::Sphere) {
        Vec3 oc = ray.origin - c;
        float b = Vec3::Dot(oc, ray.direction);
        // This form needs a direction of unit length. From z = -10 towards a sphere of radius 0.5
        // at z = 0, b is -10, disc is 100 - 99.75 = 0.25 and t is 10 - 0.5 = 9.5.
        float disc = b * b - (Vec3::Dot(oc, oc) - e.x * e.x);
        if (disc < 0) return false;
        t = -b - std::sqrt(disc);
        if (t < 0) return false;
    } else {
        float enter = -kUnlimited, leave = kUnlimited;
        for (int i = 0; i < 3; ++i) {
            float o = Part(ray.origin, i), d = Part(ray.direction, i);
            float lo = Part(c, i) - Part(e, i), hi = Part(c, i) + Part(e, i);
            // A ray parallel to this pair of faces can't be divided by d; it misses unless it
            // already runs between them.
            if (std::abs(d) < 1e-9f) {
                if (o < lo || o > hi) return false;
                continue;
            }
            float t1 = (lo - o) / d, t2 = (hi - o) / d;
            if (t1 > t2) std::swap(t1, t2);
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
            // The spans of the axes no longer share a stretch of the ray, so it passes beside the
            // box.
            if (enter > leave) return false;
        }
        if (enter < 0) return false;
        t = enter;
    }
    if (t > maxDistance) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    return true;
}

bool Collider::Overlaps(const Collider& other) const {
    const Collider* a = this;
    const Collider* b = &other;
    // After the swap a mixed pair has the box in a and the sphere in b, which leaves three cases
    // to handle. Touching counts as overlap in each.
    if (a->shape == Shape::Sphere && b->shape == Shape::Box) std::swap(a, b);
    Vec3 ca = a->WorldCenter(), cb = b->WorldCenter();
    Vec3 ea = a->WorldExtents(), eb = b->WorldExtents();
    if (b->shape == Shape::Sphere) {
        if (a->shape == Shape::Sphere) return Vec3::Distance(ca, cb) <= ea.x + eb.x;
        // The box's point nearest the sphere's centre.
        Vec3 nearest;
        for (int i = 0; i < 3; ++i)
            Part(nearest, i) = std::clamp(Part(cb, i), Part(ca, i) - Part(ea, i), Part(ca, i) + Part(ea, i));
        return Vec3::Distance(nearest, cb) <= eb.x;
    }
    for (int i = 0; i < 3; ++i)
        if (std::abs(Part(ca, i) - Part(cb, i)) > Part(ea, i) + Part(eb, i)) return false;
    return true;
}

bool Collider::UnderPointer(Vec2 local) const {
    // The event's point is local to the object, while the camera's ray starts from the logical
    // frame.
    Vec2 screen = gameObject().WorldPlacement().Apply(local);
    RaycastHit hit;
    return Raycast(Camera::Main().ScreenPointToRay(screen), kUnlimited, hit);
}

void Collider::OnPointerDown(int pointerId, Vec2 local) {
    if (!UnderPointer(local)) return;
    Tap tap{pointerId, gameObject().WorldPlacement().Apply(local)};
    ForEachListener<TapListener>(gameObject(), [&](TapListener& l) { l.OnTapped(tap); });
}

void Collider::OnPointerUp(int pointerId, Vec2 local, bool inside) {
    (void)inside; // the shape, not the rectangle, decides
    // A release off the shape is not reported, so a listener can't count on OnReleased after every
    // OnTapped.
    if (!UnderPointer(local)) return;
    Tap tap{pointerId, gameObject().WorldPlacement().Apply(local)};
    ForEachListener<TapListener>(gameObject(), [&](TapListener& l) { l.OnReleased(tap); });
}

} // namespace engine

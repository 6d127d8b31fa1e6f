#pragma once
// Collision shapes of the light physics: an axis-aligned box or a sphere
// around an object's world position. A solid shape takes taps: a pointer
// that goes down on it is reported to the object's TapListener components as
// a tap, and going up over it again as a release. A trigger volume takes no
// taps and no rays; it reports shapes of moving bodies that enter or leave it
// to the TriggerListener components of both objects.
#include "engine/GameObject.h"
#include "engine/Vec3.h"

namespace engine {

class Collider;

// A pointer event on a shape, at its point in the logical frame.
struct Tap {
    int pointerId = 0;
    Vec2 position;
};

class TapListener {
public:
    virtual ~TapListener() = default;
    virtual void OnTapped(const Tap& tap) { (void)tap; }
    virtual void OnReleased(const Tap& tap) { (void)tap; }
};

class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

// Runs `fn` on every enabled component of the object that implements Listener.
template <typename Listener, typename Fn>
void ForEachListener(GameObject& object, const Fn& fn) {
    // Index loop: a listener may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (auto* l = dynamic_cast<Listener*>(c); l && c->IsActiveAndEnabled()) fn(*l);
    }
}

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

class Collider : public ComponentOf<Collider> {
public:
    enum class Shape { Box, Sphere };
    Collider() = default;
    explicit Collider(Shape s) : shape(s) {}
    Collider(const Collider&) = default;
    ~Collider() override;

    Shape shape = Shape::Box;
    Vec3 center;         // offset from the object's position, scaled with the object
    Vec3 size;           // box size; a zero part takes the picture's size (x, y) or no depth (z)
    float radius = 0.5f; // sphere radius, scaled by the largest part of the scale
    bool isTrigger = false;

    // The shape in the world: centre and half sizes (a sphere's radius in every part).
    Vec3 WorldCenter() const;
    Vec3 WorldExtents() const;
    // Where a ray first meets the shape from outside, within maxDistance. A ray
    // that starts inside the shape does not hit it.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    bool Overlaps(const Collider& other) const;

    bool BlocksPointer() const override { return !isTrigger; }
    bool HandlesPointer() const override { return !isTrigger; }
    void OnPointerDown(int pointerId, Vec2 local) override;
    void OnPointerUp(int pointerId, Vec2 local, bool inside) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Whether the camera's ray through a point of the logical frame meets this shape.
    bool UnderPointer(Vec2 local) const;
};

} // namespace engine

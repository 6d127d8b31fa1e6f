#pragma once
// Where an object of the light-physics world is: a world position, a turn
// (Euler angles in degrees) that gives it its own right, up and forward axes,
// and a scale, whose negative parts mirror it. `size` is the extent of its
// picture at scale 1 in world units. The transform keeps the object's
// rectangle in the logical frame on the main camera's view of it, so Image and
// Text draw it where it is and pointer hit tests find it there.
//
// Positions are world positions: the object tree only orders the drawing.
// The canvas draws neither turns nor mirrors; they steer and flip the axes.
#include "engine/GameObject.h"
#include "engine/Vec3.h"

namespace engine {

class Transform : public ComponentOf<Transform> {
public:
    Transform() = default;
    Transform(Vec3 position, Vec2 size) : position_(position), size_(size) {}

    Vec3 position() const { return position_; }
    void SetPosition(Vec3 p);
    void Translate(Vec3 delta) { SetPosition(position_ + delta); }

    Vec3 eulerAngles() const { return eulerAngles_; }
    void SetEulerAngles(Vec3 degrees) { eulerAngles_ = degrees; }
    Vec3 Right() const;
    Vec3 Up() const;
    Vec3 Forward() const;

    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);

    void Awake() override { Place(); }
    void OnEnable() override { Place(); }

private:
    // The rectangle follows the position; whole logical pixels, so a slow drift redraws only when it shows.
    void Place();
    // The object's local axis `axis` (0 right, 1 up, 2 forward) turned into the world.
    Vec3 Axis(int axis) const;

    Vec3 position_;
    Vec3 eulerAngles_;
    Vec3 localScale_{1, 1, 1};
    Vec2 size_{1, 1};
};

// Where an object is in the world: its transform's position, or for a plain
// widget the world point under the centre of its rectangle.
Vec3 WorldPosition(const GameObject& object);

} // namespace engine

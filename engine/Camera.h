#pragma once
// The view of the light-physics world: an orthographic camera looking along +z
// whose height covers 2 * orthographicSize world units of the logical frame.
// This is the one place where world units meet logical pixels: with the
// default size the frame is 10 units high (96 logical pixels a unit), 5.625
// wide, with the world origin at its centre and y pointing up. A scene that
// wants another view builds its camera before the objects it shows.
#include <limits>
#include "engine/GameObject.h"
#include "engine/Vec3.h"

namespace engine {

class Camera : public ComponentOf<Camera> {
public:
    static constexpr float kDefaultOrthographicSize = 5;
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    Vec3 position{0, 0, -10};
    float orthographicSize = kDefaultOrthographicSize;

    float PixelsPerUnit() const;
    Vec2 WorldToScreen(Vec3 world) const;
    // The world point under a point of the logical frame, `distance` units in front of the camera.
    Vec3 ScreenToWorld(Vec2 screen, float distance) const;
    // The ray from the camera through a point of the logical frame.
    Ray ScreenPointToRay(Vec2 screen) const;

    // The first enabled camera of the scene, or the default view when the scene has none.
    static Camera& Main();

    void OnEnable() override;
    void OnDisable() override;
};

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

} // namespace engine

#pragma once
// A piece the player drags onto one of up to five drop targets. Tapped, it
// follows the pointer at the depth where the camera's ray met it; released
// less than one unit from a target (the first of objDropImage1 to 5 that is
// that close), it gives the target its picture and is gone; otherwise it goes
// back to where it was when it first became active.
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Vec3.h"

namespace kalova {

class DragDrop : public engine::ComponentOf<DragDrop>, public engine::TapListener {
public:
    static constexpr float kRayLength = 100;
    static constexpr float kDropDistance = 1;

    engine::GameObject* objDropImage1 = nullptr;
    engine::GameObject* objDropImage2 = nullptr;
    engine::GameObject* objDropImage3 = nullptr;
    engine::GameObject* objDropImage4 = nullptr;
    engine::GameObject* objDropImage5 = nullptr;
    engine::Vec3 oldPosition;
    engine::Camera* mainCamera = nullptr;

    void Start() override;
    void Update() override;
    void OnTapped(const engine::Tap& tap) override;
    void OnReleased(const engine::Tap& tap) override;

private:
    bool dragging_ = false;
    int pointerId_ = 0;
    float distance_ = 0;
};

} // namespace kalova

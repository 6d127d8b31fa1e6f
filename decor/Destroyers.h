#pragma once
// Behaviours that remove objects: whatever leaves a boundary volume, the
// object itself after its lifetime, or a tapped object (with an optional
// effect left in its place).
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace kalova {

// Sits on a trigger volume; destroys every object whose shape leaves it.
class DestroyByBoundary : public engine::ComponentOf<DestroyByBoundary>, public engine::TriggerListener {
public:
    void OnTriggerExit(engine::Collider& other) override;
};

class DestroyByTime : public engine::ComponentOf<DestroyByTime> {
public:
    float lifetime = 0; // seconds of game time

    void Start() override;

private:
    engine::Routine Expire();
};

class DestroyByTouch : public engine::ComponentOf<DestroyByTouch>, public engine::TapListener {
public:
    engine::GameObject* explosion = nullptr; // an effect template copied where the object was; may be empty

    void OnTapped(const engine::Tap& tap) override;
};

} // namespace kalova

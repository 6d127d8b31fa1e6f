#pragma once
// Behaviours that set an object going: ObjectMover and Mover give its physics
// body a velocity once when it first becomes active; MoveToClickPosition
// glides the object toward the point where it is tapped.
#include "decor/MovementDirection.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"

namespace kalova {

// Velocity: the right axis times horizontalSpeed plus the up axis times
// verticalSpeed, each negated unless the direction says right or up.
class ObjectMover : public engine::ComponentOf<ObjectMover> {
public:
    MovementDirection direction;
    float verticalSpeed = 1;
    float horizontalSpeed = 0;

    void Start() override;
};

// Velocity: the forward axis times speed.
class Mover : public engine::ComponentOf<Mover> {
public:
    float speed = 0;

    void Start() override;
};

// A tap that lands on this object first starts a glide toward the tapped
// point; a new tap replaces a glide that is still running.
class MoveToClickPosition : public engine::ComponentOf<MoveToClickPosition>, public engine::TapListener {
public:
    float smoothing = 7;
    engine::Vec3 target;

    void OnTapped(const engine::Tap& tap) override;

private:
    engine::Routine Glide();
};

} // namespace kalova

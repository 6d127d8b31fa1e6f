/*
 * Sets objects moving in two ways. ObjectMover and Mover hand the Rigidbody one velocity in Start,
 * taken from the object's axes at that moment, and do nothing without a body. MoveToClickPosition
 * instead moves the transform itself, frame by frame, in a routine.
 */
#include "decor/Movers.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace kalova {
namespace {

// The object's own axes; one without a transform has the world's.
struct Axes {
    engine::Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    explicit Axes(const engine::GameObject& o) {
        if (auto* t = o.GetComponent<engine::Transform>()) {
            right = t->Right();
            up = t->Up();
            forward = t->Forward();
        }
    }
};

void SetVelocity(engine::GameObject& o, engine::Vec3 v) {
    if (auto* body = o.GetComponent<engine::Rigidbody>()) body->velocity = v;
}

} // namespace

void ObjectMover::Start() {
    Axes axes(gameObject());
    // With the default fields this gives 0 along right and -1 along up, so the object sinks at one
    // unit a second.
    engine::Vec3 across = axes.right * (direction.moveToRight ? horizontalSpeed : -horizontalSpeed);
    engine::Vec3 upward = axes.up * (direction.moveToUp ? verticalSpeed : -verticalSpeed);
    SetVelocity(gameObject(), across + upward);
}

void Mover::Start() { SetVelocity(gameObject(), Axes(gameObject()).forward * speed); }

void MoveToClickPosition::OnTapped(const engine::Tap& tap) {
    engine::RaycastHit hit;
    engine::Ray ray = engine::Camera::Main().ScreenPointToRay(tap.position);
    if (!engine::Physics::Raycast(ray, engine::kUnlimited, hit) || &hit.collider->gameObject() != &gameObject()) return;
    target = hit.point;
    // Two glides running together would both move the transform each frame.
    StopAllRoutines();
    StartRoutine(Glide());
}

engine::Routine MoveToClickPosition::Glide() {
    auto* transform = gameObject().GetComponent<engine::Transform>();
    if (!transform) co_return;
    // Each step covers a share of what is left, 7 * 0.02 = 0.14 in a 0.02 s frame, so the glide
    // slows as it nears and needs this cutoff to end.
    while (engine::Vec3::Distance(transform->position(), target) > 0.1f) {
        transform->SetPosition(
            engine::Vec3::Lerp(transform->position(), target, smoothing * engine::Time::DeltaTime()));
        co_await engine::NextFrame{};
    }
}

} // namespace kalova

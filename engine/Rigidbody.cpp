#include "engine/Rigidbody.h"
#include "engine/GameLoop.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void Rigidbody::FixedUpdate() {
    auto* transform = gameObject().GetComponent<Transform>();
    if (!transform || velocity == Vec3{}) return;
    GameLoop::KeepFixedStepsOnTime(); // it moves on a later step even when not on this one
    int steps = stepsPerMove > 1 ? stepsPerMove : 1;
    if (Time::fixedStepCount % steps != 0) return;
    transform->Translate(velocity * float(Time::fixedDeltaTime * steps));
    Physics::UpdateContacts(gameObject());
}

} // namespace engine

/*
 * Moves an object by its velocity on fixed steps divisible by stepsPerMove, then updates its
 * contacts.
 */
#include "engine/Rigidbody.h"
#include "engine/GameLoop.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void Rigidbody::FixedUpdate() {
    auto* transform = gameObject().GetComponent<Transform>();
    if (!transform || velocity == Vec3{}) return;
    const long steps = stepsPerMove > 1 ? stepsPerMove : 1;
    const long step = Time::fixedStepCount;
    // At step 7 with 4 steps per move this gives 7 + 4 - 3 = 8.
    GameLoop::MovesAtStep(step + steps - step % steps); // the next step it moves on after this one
    if (step % steps != 0) return;
    transform->Translate(velocity * float(Time::fixedDeltaTime * steps));
    Physics::UpdateContacts(gameObject());
}

} // namespace engine

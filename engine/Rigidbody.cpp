#include "engine/Rigidbody.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void Rigidbody::FixedUpdate() {
    auto* transform = gameObject().GetComponent<Transform>();
    if (!transform || velocity == Vec3{}) return;
    transform->Translate(velocity * float(Time::fixedDeltaTime));
    Physics::UpdateContacts(gameObject());
}

} // namespace engine

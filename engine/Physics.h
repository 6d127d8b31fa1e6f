#pragma once
// The light physics: the shapes of the active scene, ray casts against them,
// and the bookkeeping of which shapes are inside which trigger volumes.
// Bodies move in the fixed steps (Rigidbody); there are no forces or
// collisions between solids: velocities are set and the objects glide.
#include "engine/Collider.h"

namespace engine {

class Physics {
public:
    // The nearest solid shape the ray meets within maxDistance (kUnlimited for no limit).
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
    // After an object moved: tells the trigger volumes that its shapes entered
    // or left (and the object itself), as OnTriggerEnter / OnTriggerExit.
    static void UpdateContacts(GameObject& moved);

    // Shapes join while enabled on an active object.
    static void Register(Collider& c);
    static void Unregister(Collider& c);
};

} // namespace engine

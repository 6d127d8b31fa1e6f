/*
 * Removes objects from the scene on one of three triggers: leaving a volume, running out of time,
 * or being tapped.
 */
#include "decor/Destroyers.h"
#include "decor/PlaceCopy.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace kalova {

void DestroyByBoundary::OnTriggerExit(engine::Collider& other) { engine::SceneManager::Destroy(other.gameObject()); }

void DestroyByTime::Start() { StartRoutine(Expire()); }

engine::Routine DestroyByTime::Expire() {
    co_await engine::WaitSeconds{lifetime};
    engine::SceneManager::Destroy(gameObject());
}

void DestroyByTouch::OnTapped(const engine::Tap&) {
    if (explosion) {
        auto* transform = gameObject().GetComponent<engine::Transform>();
        engine::Vec3 turn = transform ? transform->eulerAngles() : engine::Vec3{};
        // The copy goes under this object's parent, since the object itself is destroyed next;
        // without a transform it gets a zero turn.
        PlaceCopy(*explosion, gameObject().parent(), engine::WorldPosition(gameObject()), turn);
    }
    engine::SceneManager::Destroy(gameObject());
}

} // namespace kalova

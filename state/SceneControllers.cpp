/*
 * Starts from the global controllers, then lets the tagged object's components replace them one by
 * one, so an object carrying only one of the two overrides just that one.
 */
#include "state/SceneControllers.h"
#include "engine/SceneManager.h"

namespace kalova {

SceneControllers SceneControllers::Find() {
    SceneControllers found{GameController::Instance, LanguageController::instance};
    if (engine::GameObject* tagged = engine::SceneManager::FindWithTag("GameController")) {
        if (auto* g = tagged->GetComponent<GameController>()) found.game = g;
        if (auto* l = tagged->GetComponent<LanguageController>()) found.language = l;
    }
    return found;
}

} // namespace kalova

#include "engine/EscapeAction.h"
#include "engine/SceneManager.h"

namespace engine {

bool EscapeAction::RunTopmost() {
    // Objects are visited in drawing order: the last one shown is the one on top.
    EscapeAction* topmost = nullptr;
    SceneManager::ForEachObject([&](GameObject& o) {
        if (auto* e = o.GetComponent<EscapeAction>(); e && e->IsActiveAndEnabled()) topmost = e;
    });
    if (!topmost) return false;
    auto action = topmost->action; // the action may destroy its own object
    if (action) action();
    return true;
}

} // namespace engine

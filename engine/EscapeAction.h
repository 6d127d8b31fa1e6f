#pragma once
// What Escape does while an object is shown: a dialog, a sheet or a video
// closes itself the way its own close or "no" button would. The topmost
// shown one takes the key, so the screen's own Escape (its back action) runs
// only when nothing is open over it.
#include <functional>
#include "engine/GameObject.h"

namespace engine {

class EscapeAction : public ComponentOf<EscapeAction> {
public:
    EscapeAction() = default;
    explicit EscapeAction(std::function<void()> onEscape) : action(std::move(onEscape)) {}
    // Copies of a template start without an action: the copy's own builder sets one.
    EscapeAction(const EscapeAction&) {}

    // Empty: the key is taken and nothing happens (a panel that must be answered).
    std::function<void()> action;

    // Runs the action of the topmost shown object that has one; false when none is shown.
    static bool RunTopmost();
};

} // namespace engine

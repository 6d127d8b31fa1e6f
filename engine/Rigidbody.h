#pragma once
// A body of the light physics: its velocity is set once and every fixed step
// of the game clock moves the object's transform by it, then reports the
// trigger volumes it entered or left. A time scale of 0 holds it still.
// A body that drifts slowly may move only every few steps, by that many
// steps' worth: every such body moves on the same steps, so a screen of
// drifting bodies is drawn again at that rate rather than at every step.
#include "engine/GameObject.h"
#include "engine/Vec3.h"

namespace engine {

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    Vec3 velocity; // world units per second
    int stepsPerMove = 1;

    void FixedUpdate() override;
};

} // namespace engine

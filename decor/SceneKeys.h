#pragma once
// Small controls a layout attaches to a screen: the P key that pauses the game
// clock, the Escape key that goes back, a button that closes a window, and a
// picture that plays its sound when tapped.
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "state/GameController.h"

namespace kalova {

// Releasing P flips `paused`; every frame it then holds the time scale at 0
// while paused and at 1 otherwise, over any other pause of the screen.
class Pauser : public engine::ComponentOf<Pauser> {
public:
    bool paused = false;

    void Update() override;
};

// Hides the window it sits on and lets the game clock run again.
class DeactivateWindow : public engine::ComponentOf<DeactivateWindow> {
public:
    void OnButtonClick();
};

// Escape goes back to the screen this one was opened from.
class BreakScript : public engine::ComponentOf<BreakScript> {
public:
    GameController* gameController = nullptr;

    void Awake() override;
    void Update() override;
};

// Plays the object's own sound source when it is tapped.
class AudioPlayer : public engine::ComponentOf<AudioPlayer>, public engine::TapListener {
public:
    void OnTapped(const engine::Tap& tap) override;
};

} // namespace kalova

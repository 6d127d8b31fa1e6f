/*
 * Small components that turn keys, clicks and taps into calls on the game clock, the screen
 * controller and a sound source.
 */
#include "decor/SceneKeys.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "state/SceneControllers.h"

namespace kalova {

void Pauser::Update() {
    if (engine::Input::GetKeyUp("P")) paused = !paused;
    engine::Time::timeScale = paused ? 0 : 1;
}

void DeactivateWindow::OnButtonClick() {
    gameObject().SetActive(false);
    // While a Pauser in the scene is still paused, its next Update puts the scale back to 0.
    engine::Time::timeScale = 1;
}

void BreakScript::Awake() { gameController = SceneControllers::Find().game; }

void BreakScript::Update() {
    if (engine::Input::GetKeyDown("Escape") && gameController) gameController->LoadParentScene();
}

void AudioPlayer::OnTapped(const engine::Tap&) {
    if (auto* sound = gameObject().GetComponent<engine::AudioSource>()) sound->Play();
}

} // namespace kalova

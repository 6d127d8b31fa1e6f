/*
 * Applies the stored text size, then builds the controller object and the music holder for a
 * scene. The controller object is tagged, which is how SceneControllers::Find reaches its two
 * controllers.
 */
#include "state/SharedObjects.h"
#include "engine/Audio.h"
#include "engine/SceneManager.h"
#include "engine/TextScale.h"
#include "locale/LanguageController.h"
#include "state/AccessOptions.h"
#include "state/GameController.h"
#include "state/GameMusic.h"

namespace kalova {

void AddSharedObjects() {
    engine::TextScale::Set(AccessOptions::TextScale());
    engine::GameObject& controller = engine::SceneManager::CreateObject("GameController");
    controller.SetTag("GameController");
    controller.AddComponent<engine::AudioSource>().volume = 0.9f;
    controller.AddComponent<GameController>();
    controller.AddComponent<LanguageController>();

    // A holder made while one lives already removes itself on waking, before it plays.
    engine::GameObject& music = engine::SceneManager::CreateObject("GameMusic");
    music.SetTag("GameMusic");
    music.AddComponent<GameMusic>();
    // The source is set up after it is attached, so these values count for the first playback only
    // if waking comes after this function.
    auto& source = music.AddComponent<engine::AudioSource>();
    source.clip = engine::AudioDevice::Current().Load("Music/Background");
    source.loop = true;
    source.volume = 0.45f;
    source.playOnAwake = true;
}

} // namespace kalova

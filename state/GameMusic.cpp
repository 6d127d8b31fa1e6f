/*
 * Keeps one music object alive across scene loads and lets a speaker button stop and restart it.
 * The button finds that object by its tag when it wakes, then changes the audio source and the
 * isPlaying flag together and shows the matching picture. Because the flag lives on the lasting
 * object, a button created later starts with the right picture.
 */
#include "state/GameMusic.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace kalova {

using engine::SceneManager;

GameMusic* GameMusic::instance = nullptr;

void GameMusic::Awake() {
    // The first holder keeps playing through every scene; later copies go at once.
    if (instance && instance != this) {
        SceneManager::Destroy(gameObject());
        return;
    }
    instance = this;
    SceneManager::DontDestroyOnLoad(gameObject());
}

void GameMusic::OnDestroy() {
    // A duplicate that removed itself in Awake also ends here and must not clear the pointer to
    // the surviving holder.
    if (instance == this) instance = nullptr;
}

engine::AudioSource* GameMusic::Source() const { return gameObject().GetComponent<engine::AudioSource>(); }

void GameMusicOnOff::Awake() {
    engine::GameObject* holder = SceneManager::FindWithTag("GameMusic");
    gameMusic = holder ? holder->GetComponent<GameMusic>() : nullptr;
    if (!gameMusic) engine::Log::Write("GameMusicOnOff: the music object was not found.");
    CheckMusicOnOff();
}

void GameMusicOnOff::OnEnable() {
    // The callback captures this, so OnDisable has to remove it before the button is gone.
    listener_ = SceneManager::AddSceneLoadedListener([this](const std::string&, int buildIndex) {
        if (buildIndex != 0)
            SceneManager::Destroy(gameObject());
        else
            CheckMusicOnOff();
    });
}

void GameMusicOnOff::OnDisable() { SceneManager::RemoveSceneLoadedListener(listener_); }

void GameMusicOnOff::SetMusicOnOff() {
    if (!gameMusic) return;
    engine::AudioSource* source = gameMusic->Source();
    if (gameMusic->isPlaying) {
        ShowPicture(speakerOff);
        if (source) source->Stop();
        gameMusic->isPlaying = false;
    } else {
        ShowPicture(speakerOn);
        if (source) source->Play();
        gameMusic->isPlaying = true;
    }
}

void GameMusicOnOff::CheckMusicOnOff() {
    if (!gameMusic) return;
    ShowPicture(gameMusic->isPlaying ? speakerOn : speakerOff);
}

void GameMusicOnOff::ShowPicture(const std::string& sprite) {
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetSprite(sprite);
}

} // namespace kalova

#pragma once
// The background music: one holder object that outlives scene changes, and
// the speaker button that switches the music off and on.
#include <string>
#include "engine/Audio.h"
#include "engine/GameObject.h"

namespace kalova {

class GameMusic : public engine::ComponentOf<GameMusic> {
public:
    static GameMusic* instance;
    static GameMusic* Instance() { return instance; }
    bool isPlaying = true;
    int intBackgroundMusic = 0;

    void Awake() override;
    void OnDestroy() override;
    engine::AudioSource* Source() const;
};

class GameMusicOnOff : public engine::ComponentOf<GameMusicOnOff> {
public:
    std::string speakerOn = "Images/SpeakerOn";
    std::string speakerOff = "Images/SpeakerOff";
    GameMusic* gameMusic = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetMusicOnOff();
    void CheckMusicOnOff();

private:
    void ShowPicture(const std::string& sprite);
    int listener_ = 0;
};

} // namespace kalova

#pragma once
// The multiplayer screen's own controller: puts the game in multiplayer mode,
// fills every static text of the screen (the lobby's panels included) in the
// current language, shows the profile and handles the back key.
#include <string>
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "state/SceneControllers.h"

namespace kalova {

class MultiMainScript : public engine::ComponentOf<MultiMainScript> {
public:
    // Layout references.
    engine::Text *textTitle = nullptr, *textUserName = nullptr, *textUserCoin = nullptr, *textMultiplayer = nullptr;
    engine::Text *textCreateHost = nullptr, *textJoinHost = nullptr, *textCancelHost = nullptr;
    engine::Text *textConnectCheck = nullptr, *textConnecting = nullptr, *textConnectCancel = nullptr;
    engine::Text *textChangeMode = nullptr, *textMode = nullptr, *textLevel = nullptr;
    engine::InputField* inputMaxScore = nullptr;
    engine::Text *labelMode = nullptr, *labelLevel = nullptr, *labelMaxScore = nullptr;
    engine::Text *labelMaxPlayers = nullptr, *textMaxPlayersRange = nullptr;
    engine::GameObject* panelMode = nullptr;
    engine::Text *textSelectGameMode = nullptr, *textModeChoice = nullptr, *textModeInput = nullptr,
                 *textModeTrueFalse = nullptr, *textModeBiggerSmaller = nullptr, *textModeMemorize = nullptr;
    engine::GameObject* panelLevels = nullptr;
    engine::Text *textLockedTitle = nullptr, *textLockedMessage = nullptr, *textLockedUnlock = nullptr;

    std::string nextScene = "MultiPlayScene";
    std::string prevScene = "MenuScene";
    GameController* gameController = nullptr;
    LanguageController* languageController = nullptr;

    // The screen's dialogs sit over the lobby's panels, in a layer of their own that goes with the screen.
    engine::GameObject* dialogLayer = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnBackButtonClick();
};

} // namespace kalova

#pragma once
// The single-player level screen ("SingleLevelScene"): one button per level
// of the chosen question mode, each with its best score, under a caption with
// the mode's name and total. Every level is open.
#include <string>
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "state/SceneControllers.h"

namespace kalova {

class SingleLevelScript : public engine::ComponentOf<SingleLevelScript> {
public:
    std::string nextScene = "SinglePlayScene";
    std::string prevScene = "SingleScene";

    // Layout references.
    engine::Text *textTitle = nullptr, *textUserName = nullptr, *textUserCoin = nullptr;
    engine::GameObject* panelPlayerInfo = nullptr;
    engine::InputField* inputUserName = nullptr;
    engine::Text *textPlayerInfo_Title = nullptr, *textPlayerInfo_Name = nullptr, *textChangeName = nullptr;
    engine::Text *textCaption = nullptr, *textSelect = nullptr;
    engine::GameObject* panelContent = nullptr;
    // One level button with the child texts "Text Level" and "Text Score".
    engine::GameObject* buttonTemplate = nullptr;
    engine::GameObject* panelLocked = nullptr;
    engine::Text *textLockedTitle = nullptr, *textLockedMessage = nullptr;

    GameController* gameController = nullptr;
    LanguageController* languageController = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnLevelButtonClick(int p_level);
    void OnLevelLockedClick();
    void OnChangeNameClick();
    void OnBackButtonClick();

    void LoadLanguage();
    void LoadUserData();
    void LoadLevels();
};

} // namespace kalova

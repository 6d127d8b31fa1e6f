#pragma once
// The duel's level screen ("LevelScene"): ten level buttons that start the
// duel, and the locked-level dialog that unlocks a level for 100 coins.
#include <string>
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "state/SceneControllers.h"

namespace kalova {

class DuelLevelScript : public engine::ComponentOf<DuelLevelScript> {
public:
    static constexpr int kUnlockPrice = 100;

    std::string nextScene = "DuelPlayScene";
    std::string prevScene = "DuelScene";

    // Layout references.
    engine::Text *textTitle = nullptr, *textUserName = nullptr, *textUserCoin = nullptr, *textDuelPlayer = nullptr;
    engine::Text* textSelect = nullptr;
    engine::GameObject* panelContent = nullptr;
    // One level button with a child text "Text Level" and a lock badge "buttonLocked".
    engine::GameObject* buttonTemplate = nullptr;
    engine::GameObject *panelLocked = nullptr, *buttonLockedUnlock = nullptr;
    engine::Text *textLockedTitle = nullptr, *textLockedMessage = nullptr, *textLockedUnlock = nullptr;

    GameController* gameController = nullptr;
    LanguageController* languageController = nullptr;
    int m_intLevel = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnLevelButtonClick(int p_level);
    void OnLevelLockedClick(int p_level);
    void OnLevelUnlockClick();
    void OnBackButtonClick();

    void BuildLevelList();
};

} // namespace kalova

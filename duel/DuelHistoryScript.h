#pragma once
// The duel history screen ("DuelHistoryScene"): the ten most recent duels,
// newest first, each a date line and a result line.
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "state/SceneControllers.h"

namespace kalova {

class DuelHistoryScript : public engine::ComponentOf<DuelHistoryScript> {
public:
    // Layout references.
    engine::Text *textTitle = nullptr, *textUserName = nullptr, *textUserCoin = nullptr, *textDuelPlayer = nullptr;
    engine::Text* textCaption = nullptr;
    engine::GameObject* panelContent = nullptr;
    engine::GameObject* rowTemplate = nullptr; // a single text

    GameController* gameController = nullptr;
    LanguageController* languageController = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnBackButtonClick();
};

} // namespace kalova

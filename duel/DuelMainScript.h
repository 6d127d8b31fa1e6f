#pragma once
// The duel's setup screen ("DuelScene"): the two player names with their
// change-names dialog, the five question modes and the way to the history.
#include <string>
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "questions/QuestionMode.h"
#include "state/SceneControllers.h"

namespace kalova {

class DuelMainScript : public engine::ComponentOf<DuelMainScript> {
public:
    std::string nextScene = "LevelScene";
    std::string prevScene = "MenuScene";

    // Layout references.
    engine::Text *textTitle = nullptr, *textUserName = nullptr, *textUserCoin = nullptr, *textDuelPlayer = nullptr;
    engine::Text *textName1 = nullptr, *textName2 = nullptr;
    engine::InputField *inputName1 = nullptr, *inputName2 = nullptr;
    engine::GameObject* panelChangeName = nullptr;
    engine::Text *textChange = nullptr, *textHistory = nullptr;
    engine::Text *textPlayer1 = nullptr, *textPlayer2 = nullptr;
    engine::Text *textSelectGameMode = nullptr, *textModeChoice = nullptr, *textModeInput = nullptr,
                 *textModeTrueFalse = nullptr, *textModeBiggerSmaller = nullptr, *textModeMemorize = nullptr;
    // The change-names dialog's own title, field labels and confirm caption.
    engine::Text *textChangeNameTitle = nullptr, *textInputPlayer1 = nullptr, *textInputPlayer2 = nullptr,
                 *textChangeNames = nullptr;

    GameController* gameController = nullptr;
    LanguageController* languageController = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnChangeNameButtonClick();
    void OnModeButtonClick(QuestionMode p_mode);
    void OnBackButtonClick();
};

} // namespace kalova

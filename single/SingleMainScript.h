#pragma once
// The single-player question-mode screen ("SingleScene"): the profile with
// its title and total score, the rank dialog (next title and the points still
// needed), one button per question mode with that mode's total, the
// change-name dialog and the leaderboard.
#include <string>
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "questions/QuestionMode.h"
#include "state/SceneControllers.h"

namespace kalova {

class SingleMainScript : public engine::ComponentOf<SingleMainScript> {
public:
    std::string nextScene = "SingleLevelScene";
    std::string prevScene = "MenuScene";

    // Layout references.
    engine::Text *textTitle = nullptr, *textUserName = nullptr, *textUserCoin = nullptr, *textUserTitle = nullptr,
                 *textUserScore = nullptr, *textLeaderboard = nullptr;
    engine::GameObject* panelPlayerInfo = nullptr;
    engine::InputField* inputUserName = nullptr;
    engine::Text *textPlayerInfo_Title = nullptr, *textPlayerInfo_Name = nullptr, *textChangeName = nullptr;
    engine::GameObject* panelRankInfo = nullptr;
    engine::Text *textRankInfo_Title = nullptr, *textRankInfo_Message = nullptr;
    engine::Text* textSelectGameMode = nullptr;
    engine::Text *textModeChoice = nullptr, *textModeInput = nullptr, *textModeTrueFalse = nullptr,
                 *textModeBiggerSmaller = nullptr, *textModeMemorize = nullptr;
    engine::Text *textModeChoiceScore = nullptr, *textModeInputScore = nullptr, *textModeTrueFalseScore = nullptr,
                 *textModeBiggerSmallerScore = nullptr, *textModeMemorizeScore = nullptr;

    GameController* gameController = nullptr;
    LanguageController* languageController = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnModeButtonClick(QuestionMode p_mode);
    void OnChangeNameClick();
    void OnBackButtonClick();

    void LoadLanguage();
    void LoadUserData();
};

} // namespace kalova

#include "single/SingleMainScript.h"
#include "engine/Input.h"
#include "locale/NumberFormat.h"
#include "single/SingleWidgets.h"
#include "ui/Widgets.h"

namespace kalova {

using single::SetLabel;
using single::T;

void SingleMainScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void SingleMainScript::Start() {
    GameController::SetGameMode(0);
    GameController::SetMaxScore(100000);
    LoadLanguage();
    LoadUserData();
}

void SingleMainScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

void SingleMainScript::LoadLanguage() {
    SetLabel(textTitle, T("title"));
    SetLabel(textLeaderboard, T("leaderboard"));
    SetLabel(textPlayerInfo_Title, T("player_info"));
    SetLabel(textPlayerInfo_Name, T("name") + ":");
    SetLabel(textChangeName, T("change") + " " + T("name"));
    SetLabel(textSelectGameMode, T("select_mode"));
    SetLabel(textModeChoice, T("choice"));
    SetLabel(textModeInput, T("input"));
    SetLabel(textModeTrueFalse, T("true_false"));
    SetLabel(textModeBiggerSmaller, T("bigger_smaller"));
    SetLabel(textModeMemorize, T("memorize"));
}

void SingleMainScript::LoadUserData() {
    GameController::LoadScoresArray();
    GameController::CalculateScoreAndTitle();

    SetLabel(textUserName, GameController::GetUserName());
    if (inputUserName) inputUserName->SetText(GameController::userName);
    SetLabel(textUserTitle, GameController::userTitle);
    SetLabel(textUserCoin, ui::CoinText());

    int score = GameController::userScore;
    int next = GameController::GetNextScore();
    std::string scoreText = FormatGroupedOrZero(score);
    SetLabel(textUserScore, scoreText);
    SetLabel(textRankInfo_Title, T("player_rank"));
    SetLabel(textRankInfo_Message, "<u>" + T("user_title") + ": " + GameController::userTitle + "</u><br>" + T("score") +
                                       ": " + scoreText + "<br><br><u>" + T("user_nexttitle") + ": " +
                                       GameController::GetNextTitle() + "</u><br>" + T("score_required") + ": " +
                                       FormatGroupedOrZero(next) + "<br>" + T("score_remains") + ": " +
                                       FormatGroupedOrZero((long long)next - score) + "<br>");

    std::string scoreLabel = T("score") + ": ";
    SetLabel(textModeChoiceScore, scoreLabel + FormatGroupedOrZero(GameController::GetScores_Choice()));
    SetLabel(textModeInputScore, scoreLabel + FormatGroupedOrZero(GameController::GetScores_Input()));
    SetLabel(textModeTrueFalseScore, scoreLabel + FormatGroupedOrZero(GameController::GetScores_TrueFalse()));
    SetLabel(textModeBiggerSmallerScore, scoreLabel + FormatGroupedOrZero(GameController::GetScores_BiggerSmaller()));
    SetLabel(textModeMemorizeScore, scoreLabel + FormatGroupedOrZero(GameController::GetScores_Memorize()));
}

void SingleMainScript::OnModeButtonClick(int p_mode) {
    GameController::SetMode(p_mode);
    GameController::LoadScene(nextScene);
}

void SingleMainScript::OnChangeNameClick() {
    ui::ApplyNameChange(inputUserName, textUserName);
    ui::Show(panelPlayerInfo, false);
}

void SingleMainScript::OnBackButtonClick() { GameController::LoadScene(prevScene); }

} // namespace kalova

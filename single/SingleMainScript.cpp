/*
 * Fills the mode screen with the player's profile, rank and per-mode totals, and stores the chosen
 * mode before opening the level screen. Fixed wording is set once in LoadLanguage, while
 * everything that depends on the player is in LoadUserData, which runs at start and again on each
 * profile change. What it shows comes from GameController's shared state, so that state has to be
 * recalculated before it is read.
 */
#include "single/SingleMainScript.h"
#include "engine/Input.h"
#include "engine/RichText.h"
#include "locale/NumberFormat.h"
#include "single/SingleWidgets.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"
#include "ui/Profile.h"
#include "ui/ProfileWatch.h"

namespace kalova {

void SingleMainScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void SingleMainScript::Start() {
    // The game mode and the top score are set on entry, before a question mode can be picked. The
    // play screen derives its extension offer from this maximum: half of 100000 is shown there as
    // 50,000.
    GameController::SetGameMode(0);
    GameController::SetMaxScore(100000);
    LoadLanguage();
    LoadUserData();
    // Unlike the level screen's refresh, this one also reloads the scores and the rank, so the
    // whole profile stays in step.
    ui::ProfileWatch::Add(gameObject(), [this] { LoadUserData(); });
}

void SingleMainScript::Update() {
    // Escape takes the same way out as OnBackButtonClick.
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

void SingleMainScript::LoadLanguage() {
    ui::SetText(textTitle, ui::T("title"));
    ui::SetText(textLeaderboard, ui::T("leaderboard"));
    ui::SetText(textPlayerInfo_Title, ui::T("player_info"));
    ui::SetText(textPlayerInfo_Name, ui::T("name") + ":");
    ui::SetText(textChangeName, ui::T("change") + " " + ui::T("name"));
    ui::SetText(textSelectGameMode, ui::T("select_mode"));
    ui::SetText(textModeChoice, ui::T("choice"));
    ui::SetText(textModeInput, ui::T("input"));
    ui::SetText(textModeTrueFalse, ui::T("true_false"));
    ui::SetText(textModeBiggerSmaller, ui::T("bigger_smaller"));
    ui::SetText(textModeMemorize, ui::T("memorize"));
}

void SingleMainScript::LoadUserData() {
    // The order matters: the stored scores are loaded first, then the total and title are worked
    // out, and only then are userTitle and userScore read below. Reading them earlier would show
    // the values of the previous calculation.
    GameController::LoadScoresArray();
    GameController::CalculateScoreAndTitle();

    ui::SetText(textUserName, engine::EscapeRichText(GameController::GetUserName()));
    ui::ShowNameToChange(inputUserName, panelPlayerInfo);
    // The title is held as a value that is joined to the "rank_" prefix to look up its wording, so
    // the rank follows the chosen language.
    ui::SetText(textUserTitle, ui::Word("rank_", GameController::userTitle));
    ui::SetText(textUserCoin, ui::CoinText());

    int score = GameController::userScore;
    int next = GameController::GetNextScore();
    std::string scoreText = FormatGroupedOrZero(score);
    ui::SetText(textUserScore, scoreText);
    ui::SetText(textRankInfo_Title, ui::T("player_rank"));
    // One rich-text block with two underlined headings, the present title and the next. With a
    // score of 1,500 and a next threshold of 2,000 it shows 2,000 as required and 500 as
    // remaining. The subtraction is done in long long so it cannot overflow an int.
    ui::SetText(textRankInfo_Message,
                "<u>" + ui::T("user_title") + ": " + ui::Word("rank_", GameController::userTitle) + "</u><br>" +
                    ui::T("score") + ": " + scoreText + "<br><br><u>" + ui::T("user_nexttitle") + ": " +
                    ui::Word("rank_", GameController::GetNextTitle()) + "</u><br>" + ui::T("score_required") + ": " +
                    FormatGroupedOrZero(next) + "<br>" + ui::T("score_remains") + ": " +
                    FormatGroupedOrZero((long long)next - score) + "<br>");

    // Each mode's line shares this label, so all five keep the same wording and number format.
    std::string scoreLabel = ui::T("score") + ": ";
    ui::SetText(textModeChoiceScore, scoreLabel + FormatGroupedOrZero(GameController::GetScores_Choice()));
    ui::SetText(textModeInputScore, scoreLabel + FormatGroupedOrZero(GameController::GetScores_Input()));
    ui::SetText(textModeTrueFalseScore, scoreLabel + FormatGroupedOrZero(GameController::GetScores_TrueFalse()));
    ui::SetText(textModeBiggerSmallerScore,
                scoreLabel + FormatGroupedOrZero(GameController::GetScores_BiggerSmaller()));
    ui::SetText(textModeMemorizeScore, scoreLabel + FormatGroupedOrZero(GameController::GetScores_Memorize()));
}

void SingleMainScript::OnModeButtonClick(QuestionMode p_mode) {
    // The mode has to be set before the scene loads, because the level screen reads it while being
    // built for its button colour and score list.
    GameController::SetMode(p_mode);
    GameController::LoadScene(nextScene);
}

void SingleMainScript::OnChangeNameClick() {
    // The name is applied from the input field before the panel is hidden, and the visible name
    // label is handed over to be updated with it.
    ui::ApplyNameChange(inputUserName, textUserName);
    ui::Show(panelPlayerInfo, false);
}

void SingleMainScript::OnBackButtonClick() { GameController::LoadScene(prevScene); }

} // namespace kalova

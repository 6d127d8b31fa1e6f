#include "duel/DuelMainScript.h"
#include "duel/DuelHeader.h"
#include "engine/Input.h"
#include "ui/Profile.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

void Set(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string T(const char* key) { return LanguageController::GetString(key); }

} // namespace

void DuelMainScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void DuelMainScript::Start() {
    GameController::SetGameMode(1);
    Set(textName1, GameController::GetPlayer1());
    Set(textName2, GameController::GetPlayer2());
    if (inputName1) inputName1->SetText(GameController::m_player1);
    if (inputName2) inputName2->SetText(GameController::m_player2);

    Set(textChange, T("change"));
    Set(textHistory, T("history"));
    Set(textPlayer1, T("player") + " 1:");
    Set(textPlayer2, T("player") + " 2:");
    Set(textSelectGameMode, T("select_mode"));
    Set(textModeChoice, T("choice"));
    Set(textModeInput, T("input"));
    Set(textModeTrueFalse, T("true_false"));
    Set(textModeBiggerSmaller, T("bigger_smaller"));
    Set(textModeMemorize, T("memorize"));
    Set(textChangeNameTitle, T("change") + " " + T("name"));
    Set(textInputPlayer1, T("player") + " 1:");
    Set(textInputPlayer2, T("player") + " 2:");
    Set(textChangeNames, T("change"));

    ShowDuelHeader(textTitle, textUserName, textUserCoin, textDuelPlayer);
}

void DuelMainScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

void DuelMainScript::OnChangeNameButtonClick() {
    // A field left blank keeps the name it had.
    std::string name1 = ui::TrimBlanks(inputName1 ? inputName1->text() : "");
    if (!name1.empty()) GameController::SetPlayer1(name1);
    std::string name2 = ui::TrimBlanks(inputName2 ? inputName2->text() : "");
    if (!name2.empty()) GameController::SetPlayer2(name2);
    Set(textName1, GameController::m_player1);
    Set(textName2, GameController::m_player2);
    ui::Show(panelChangeName, false);
}

void DuelMainScript::OnModeButtonClick(int p_mode) {
    GameController::SetMode(p_mode);
    GameController::LoadScene(nextScene);
}

void DuelMainScript::OnBackButtonClick() { GameController::LoadScene(prevScene); }

} // namespace kalova

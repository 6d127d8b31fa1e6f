/*
 * Fills the setup screen's labels, handles the change-names dialog and leads on to the level or
 * back to the menu. Start shows the names held by GameController, and OnChangeNameButtonClick
 * compares the edited fields with those same names before storing anything. Choosing a mode
 * records it in GameController, where it outlives this screen.
 */
#include "duel/DuelMainScript.h"
#include "duel/DuelHeader.h"
#include "engine/Input.h"
#include "engine/RichText.h"
#include "ui/Profile.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {
void DuelMainScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void DuelMainScript::Start() {
    GameController::SetGameMode(1);
    ui::SetText(textName1, engine::EscapeRichText(GameController::GetPlayer1()));
    ui::SetText(textName2, engine::EscapeRichText(GameController::GetPlayer2()));
    // The fields get the raw name while the labels get an escaped one; an escaped name here would
    // differ from m_player1 and be stored as a new name on confirm.
    if (inputName1) inputName1->SetText(GameController::m_player1);
    if (inputName2) inputName2->SetText(GameController::m_player2);

    ui::SetText(textChange, ui::T("change"));
    ui::SetText(textHistory, ui::T("history"));
    ui::SetText(textPlayer1, ui::T("player") + " 1:");
    ui::SetText(textPlayer2, ui::T("player") + " 2:");
    ui::SetText(textSelectGameMode, ui::T("select_mode"));
    ui::SetText(textModeChoice, ui::T("choice"));
    ui::SetText(textModeInput, ui::T("input"));
    ui::SetText(textModeTrueFalse, ui::T("true_false"));
    ui::SetText(textModeBiggerSmaller, ui::T("bigger_smaller"));
    ui::SetText(textModeMemorize, ui::T("memorize"));
    ui::SetText(textChangeNameTitle, ui::T("change") + " " + ui::T("name"));
    ui::SetText(textInputPlayer1, ui::T("player") + " 1:");
    ui::SetText(textInputPlayer2, ui::T("player") + " 2:");
    ui::SetText(textChangeNames, ui::T("change"));

    ShowDuelHeader(textTitle, textUserName, textUserCoin, textDuelPlayer);
}

void DuelMainScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

void DuelMainScript::OnChangeNameButtonClick() {
    // A field left blank keeps the name it had; one left as shown stores nothing, so a default name
    // still follows the language.
    std::string name1 = ui::TrimBlanks(inputName1 ? inputName1->text() : "");
    // With "Ann" held, a field of "Ann" or only blanks stores nothing, while "Bob" is stored.
    if (!name1.empty() && name1 != GameController::m_player1) GameController::SetPlayer1(name1);
    std::string name2 = ui::TrimBlanks(inputName2 ? inputName2->text() : "");
    if (!name2.empty() && name2 != GameController::m_player2) GameController::SetPlayer2(name2);
    // The labels are written from the held names, not from name1 and name2, which may be blank.
    ui::SetText(textName1, engine::EscapeRichText(GameController::m_player1));
    ui::SetText(textName2, engine::EscapeRichText(GameController::m_player2));
    ui::Show(panelChangeName, false);
}

void DuelMainScript::OnModeButtonClick(QuestionMode p_mode) {
    // The mode is set before the load, so it is in place when the next screen starts.
    GameController::SetMode(p_mode);
    GameController::LoadScene(nextScene);
}

void DuelMainScript::OnBackButtonClick() { GameController::LoadScene(prevScene); }

} // namespace kalova

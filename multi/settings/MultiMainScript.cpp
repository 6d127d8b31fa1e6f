/*
 * Prepares the multiplayer settings screen and handles leaving it. Awake finds the shared
 * controllers, which Start needs for the name of the mode. Start changes the game's global state
 * first and then fills the texts, since some of them show that state. Going back closes a running
 * network game through the lobby before the menu loads.
 */
#include "multi/settings/MultiMainScript.h"
#include "engine/Input.h"
#include "engine/RichText.h"
#include "engine/SceneManager.h"
#include "locale/NumberFormat.h"
#include "multi/lobby/FieldLock.h"
#include "multi/lobby/LobbyManager.h"
#include "ui/Texts.h"

namespace kalova {
void MultiMainScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void MultiMainScript::Start() {
    GameController::SetGameMode(2);
    GameController::SetIsMultiplayer(true);
    // Coming from the single-player screens, whose scores run to 100000, a match starts at 10.
    if (GameController::MaxScore() > 100) GameController::SetMaxScore(10);
    // Shown after the adjustment above, so the field has the score in force. It starts out locked
    // against editing.
    if (inputMaxScore) {
        inputMaxScore->SetText(std::to_string(GameController::MaxScore()));
        SetFieldEditable(*inputMaxScore, false);
    }

    ui::SetText(textTitle, ui::T("title"));
    ui::SetText(textMultiplayer, "[" + ui::T("menu_multi") + "]");
    // Without a language controller the mode's name is left empty.
    ui::SetText(textMode, languageController ? languageController->ModeToString(ToInt(GameController::intMode)) : "");
    // Levels count from 0 inside the game and from 1 on the screen, so level 0 reads as 1.
    ui::SetText(textLevel, ui::T("level") + " " + std::to_string(GameController::intLevel + 1));
    ui::SetText(textChangeMode, ui::T("change") + " " + ui::T("mode"));
    ui::SetText(labelMode, ui::T("mode") + ":");
    ui::SetText(labelLevel, ui::T("difficulty") + ":");
    ui::SetText(labelMaxScore, ui::T("win_score") + ":");
    ui::SetText(labelMaxPlayers, ui::T("max_players") + ":");
    ui::SetText(textMaxPlayersRange, ui::T("max_players_range"));
    ui::SetText(textCreateHost, ui::T("create") + " " + ui::T("host"));
    ui::SetText(textJoinHost, ui::T("join") + " " + ui::T("host"));
    ui::SetText(textCancelHost, ui::T("cancel"));
    ui::SetText(textConnecting, ui::T("connecting"));
    ui::SetText(textConnectCancel, ui::T("cancel"));
    ui::SetText(textConnectCheck, ui::T("connect_check"));
    ui::SetText(textSelectGameMode, ui::T("select_mode"));
    ui::SetText(textModeChoice, ui::T("choice"));
    ui::SetText(textModeInput, ui::T("input"));
    ui::SetText(textModeTrueFalse, ui::T("true_false"));
    ui::SetText(textModeBiggerSmaller, ui::T("bigger_smaller"));
    ui::SetText(textModeMemorize, ui::T("memorize"));
    ui::SetText(textLockedTitle, ui::T("level") + " " + ui::T("locked"));
    ui::SetText(textLockedMessage, ui::T("locked_message2"));
    ui::SetText(textLockedUnlock, ui::T("unlock"));

    // A player's name may hold characters that rich text would take as markup; escaping shows them
    // as typed.
    ui::SetText(textUserName, engine::EscapeRichText(GameController::GetUserName()));
    ui::SetText(textUserCoin, FormatGroupedOrZero(GameController::LoadUserCoin()));
}

void MultiMainScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

// The dialog layer is separate from the lobby's panels and has to be removed along with the
// screen.
void MultiMainScript::OnDestroy() {
    if (dialogLayer) engine::SceneManager::Destroy(*dialogLayer);
}

void MultiMainScript::OnBackButtonClick() {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    // A running host or client first goes through the lobby's own way back; with neither running,
    // only the scene changes.
    if (lobby && (lobby->IsRunningAsServer() || lobby->IsRunningAsClient())) lobby->GoBackButton();
    GameController::LoadScene(prevScene);
}

} // namespace kalova

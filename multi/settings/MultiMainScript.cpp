#include "multi/settings/MultiMainScript.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "locale/NumberFormat.h"
#include "multi/lobby/FieldLock.h"
#include "multi/lobby/LobbyManager.h"

namespace kalova {
namespace {

void Set(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string T(const char* key) { return LanguageController::GetString(key); }

} // namespace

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
    if (inputMaxScore) {
        inputMaxScore->SetText(std::to_string(GameController::MaxScore()));
        SetFieldEditable(*inputMaxScore, false);
    }

    Set(textTitle, T("title"));
    Set(textMultiplayer, "[" + T("menu_multi") + "]");
    Set(textMode, languageController ? languageController->ModeToString(GameController::intMode) : "");
    Set(textLevel, T("level") + " " + std::to_string(GameController::intLevel + 1));
    Set(textChangeMode, T("change") + " " + T("mode"));
    Set(labelMode, T("mode") + ":");
    Set(labelLevel, T("difficulty") + ":");
    Set(labelMaxScore, T("win_score") + ":");
    Set(textCreateHost, T("create") + " " + T("host"));
    Set(textJoinHost, T("join") + " " + T("host"));
    Set(textCancelHost, T("cancel"));
    Set(textConnecting, T("connecting"));
    Set(textConnectCancel, T("cancel"));
    Set(textConnectCheck, T("connect_check"));
    Set(textSelectGameMode, T("select_mode"));
    Set(textModeChoice, T("choice"));
    Set(textModeInput, T("input"));
    Set(textModeTrueFalse, T("true_false"));
    Set(textModeBiggerSmaller, T("bigger_smaller"));
    Set(textModeMemorize, T("memorize"));
    Set(textLockedTitle, T("level") + " " + T("locked"));
    Set(textLockedMessage, T("locked_message2"));
    Set(textLockedUnlock, T("unlock"));

    Set(textUserName, GameController::GetUserName());
    Set(textUserCoin, FormatGroupedOrZero(GameController::LoadUserCoin()));
}

void MultiMainScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

void MultiMainScript::OnDestroy() {
    if (dialogLayer) engine::SceneManager::Destroy(*dialogLayer);
}

void MultiMainScript::OnBackButtonClick() {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    if (lobby && (lobby->IsRunningAsServer() || lobby->IsRunningAsClient())) lobby->GoBackButton();
    GameController::LoadScene(prevScene);
}

} // namespace kalova

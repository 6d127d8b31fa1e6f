/*
 * Moves the match settings from the host's controls to the game state of the devices in the match.
 * A choice on the screen becomes a command, the command's body checks it and sets a replicated
 * field, and the field's hook checks it again, hands it to GameController and updates the text on
 * screen. OnStartClient gives the fields their first values on the host, and on a client runs the
 * hooks on what the fields hold. The lobby size is the exception: it goes straight to
 * LobbyManager, without a command.
 */
#include "multi/settings/MultiOnlineScript.h"
#include <charconv>
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/SceneManager.h"
#include "locale/NumberFormat.h"
#include "multi/link/MatchSettingsRange.h"
#include "multi/lobby/FieldLock.h"
#include "multi/lobby/LobbyManager.h"
#include "net/Session.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

// A whole number in the 32-bit range, blanks around it and a sign allowed.
bool ParseInt32(const std::string& text, int& out) {
    // Trims blanks first, because from_chars takes none in front and the check on `stop` below
    // would refuse those behind.
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    size_t last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars reads a minus but not a plus, so the plus is stepped over here.
    if (*begin == '+') ++begin;
    int32_t value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // Text left over, as in "12a" or "1 2", fails just like a number too large for 32 bits; `out`
    // then keeps the caller's value.
    if (error != std::errc() || stop != end) return false;
    out = value;
    return true;
}

} // namespace

// Built once, on the first call, and shared from then on. Each field is tied to its hook here, and
// both commands are bound to the host-only rule.
const net::NetClass& MultiOnlineScript::Describe() {
    static const net::NetClass c =
        net::ClassBuilder<MultiOnlineScript>("MultiOnlineScript")
            .Field("v_intMode", &MultiOnlineScript::v_intMode, &MultiOnlineScript::OnHookModeChanged)
            .Field("v_intLevel", &MultiOnlineScript::v_intLevel, &MultiOnlineScript::OnHookLevelChanged)
            .Field("v_intMaxScore", &MultiOnlineScript::v_intMaxScore, &MultiOnlineScript::OnHookMaxScoreChanged)
            .Command(kCmdMaxScoreChanged, "CmdMaxScoreChanged", net::OwnerRule::HostOnly,
                     &MultiOnlineScript::MaxScoreChangedBody)
            .Command(kCmdModeLevelChanged, "CmdModeLevelChanged", net::OwnerRule::HostOnly,
                     &MultiOnlineScript::ModeLevelChangedBody)
            .Build();
    return c;
}

void MultiOnlineScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

// ShowAsHost(false) clears shownAsHost_, so the controls are locked once and not on each frame.
void MultiOnlineScript::Update() {
    // Off the network (hosting stopped, connection closed) the settings are nobody's to change.
    if (shownAsHost_ && !IsServer()) ShowAsHost(false);
}

// The host seeds the fields from its own GameController, and the setters run its hooks. A client
// calls the hooks itself, so that its game state and texts match the fields from the start.
void MultiOnlineScript::OnStartClient() {
    bool host = IsServer();
    ShowAsHost(host);
    if (host) {
        v_intMode.Set(ToInt(GameController::intMode));
        v_intLevel.Set(GameController::intLevel);
        v_intMaxScore.Set(GameController::intMaxScore);
        return;
    }
    OnHookModeChanged(v_intMode);
    OnHookLevelChanged(v_intLevel);
    OnHookMaxScoreChanged(v_intMaxScore);
}

void MultiOnlineScript::ShowAsHost(bool host) {
    shownAsHost_ = host;
    ui::Show(buttonChange, host);
    if (inputMaxScore) SetFieldEditable(*inputMaxScore, host);
    ui::Show(rowMaxPlayers, host);
    if (inputMaxPlayers && LobbyManager::s_Singleton)
        inputMaxPlayers->SetText(std::to_string(LobbyManager::s_Singleton->maxPlayers));
}

// ---------------------------------------------------------------- the host's choices

void MultiOnlineScript::OnMaxPlayersEdited() {
    // No command is needed here, since the row with this field is shown on the host only.
    LobbyManager* lobby = LobbyManager::s_Singleton;
    if (!inputMaxPlayers || !lobby) return;
    int value = 0;
    if (ParseInt32(inputMaxPlayers->text(), value)) lobby->SetMaxPlayers(value);
    // The field shows the size in force: a number out of range or below the players present changes nothing.
    inputMaxPlayers->SetText(std::to_string(lobby->maxPlayers));
}

// Only holds the mode back in m_intMode: the replicated field changes when OnLevelButtonClick
// sends mode and level together.
void MultiOnlineScript::OnModeButtonClick(QuestionMode p_mode) {
    m_intMode = p_mode;
    GameController::SetMode(p_mode);
    if (textLevelsTitle && languageController)
        textLevelsTitle->SetText(languageController->ModeToString(ToInt(p_mode)));
    ui::Show(panelMode, false);
    LoadLevels();
    ui::Show(panelLevels, true);
}

// Levels count from 0 here and on the wire, so the button that reads 4 sends 3.
void MultiOnlineScript::OnLevelButtonClick(int p_intLevel) {
    CmdModeLevelChanged(ToInt(m_intMode), p_intLevel);
    ui::Show(panelMode, false);
    ui::Show(panelLevels, false);
}

void MultiOnlineScript::OnMaxScoreEdited() {
    int value = 0;
    // MaxScoreChangedBody makes the same range check; this one keeps an unusable entry from being
    // sent at all.
    if (inputMaxScore && ParseInt32(inputMaxScore->text(), value) && IsWinScore(value)) CmdMaxScoreChanged(value);
    // The field shows the win score in force: the new one once the host took it, the old one otherwise.
    if (inputMaxScore) inputMaxScore->SetText(std::to_string(GameController::MaxScore()));
}

// Keeps the level for OnLevelUnlockClick. With 99 coins the unlock button is hidden, with 100 it
// is shown.
void MultiOnlineScript::OnLevelLockedClick(int p_level) {
    m_intLevel = p_level;
    ui::Show(buttonLockedUnlock, GameController::LoadUserCoin() >= kUnlockPrice);
    ui::Show(panelLocked, true);
}

void MultiOnlineScript::OnLevelUnlockClick() {
    // A successful unlock changes both the coins and the locks, so the profile and the level list
    // are drawn again; the dialog closes either way.
    if (GameController::UnlockLevelFor(m_intLevel, kUnlockPrice)) {
        ShowProfile();
        LoadLevels();
    }
    ui::Show(panelLocked, false);
}

void MultiOnlineScript::ShowProfile() {
    if (textUserName) textUserName->SetText(engine::EscapeRichText(GameController::GetUserName()));
    if (textUserCoin) textUserCoin->SetText(FormatGroupedOrZero(GameController::LoadUserCoin()));
}

void MultiOnlineScript::LoadLevels() {
    if (!panelContent || !levelButtonTemplate) return;
    // The list is built anew on each call; without this, ten more buttons would join the old ones.
    for (auto& child : panelContent->children()) engine::SceneManager::Destroy(*child);
    const LevelArray& locks = GameController::Locked_Levels();
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& copy = engine::SceneManager::Instantiate(*levelButtonTemplate, panelContent);
        copy.SetName(std::to_string(i));
        if (engine::GameObject* label = copy.FindDescendant("Text Level"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->SetText(ui::T("level") + " " + std::to_string(i + 1));
        int level = std::stoi(copy.name());
        if (auto* button = copy.GetComponent<engine::Button>())
            button->AddListener([this, level] { OnLevelButtonClick(level); });
        // Every level is offered; a locked one also carries a badge that offers its unlock.
        if (engine::GameObject* badge = copy.FindDescendant("buttonLocked")) {
            // Level 0 carries no badge, whatever its entry says; for the others an entry of 0
            // means locked.
            badge->SetActive(i > 0 && locks[size_t(i)] == 0);
            if (auto* button = badge->GetComponent<engine::Button>())
                button->AddListener([this, level] { OnLevelLockedClick(level); });
        }
        copy.SetActive(true);
    }
}

// ---------------------------------------------------------------- server side

void MultiOnlineScript::ModeLevelChangedBody(int32_t p_intMode, int32_t p_intLevel) {
    // The pair stands or falls together: mode 2 with level 10 changes neither field.
    if (!QuestionModeFrom(p_intMode) || !IsMatchLevel(p_intLevel)) {
        engine::Log::Write("CmdModeLevelChanged refused: mode " + std::to_string(p_intMode) + ", level " +
                           std::to_string(p_intLevel) + " is not a mode 0-4 and a level 0-9");
        return;
    }
    v_intMode.Set(p_intMode);
    v_intLevel.Set(p_intLevel);
}

void MultiOnlineScript::MaxScoreChangedBody(int32_t p_intValue) {
    if (!IsWinScore(p_intValue)) {
        engine::Log::Write("CmdMaxScoreChanged refused: a win score of " + std::to_string(p_intValue));
        return;
    }
    v_intMaxScore.Set(p_intValue);
}

// ---------------------------------------------------------------- hooks (the host's in the setters, the clients' on
// arrival)

void MultiOnlineScript::OnHookModeChanged(int32_t value) {
    // The number is checked on arrival too, so a refused one leaves GameController and the text as
    // they were.
    std::optional<QuestionMode> mode = QuestionModeFrom(value);
    if (!mode) {
        engine::Log::Write("Settings: mode " + std::to_string(value) + " from the host refused");
        return;
    }
    // Only a client takes this step, and only past the check; on the host the hook runs from the
    // field's own setter.
    if (!IsServer()) v_intMode.KeepReceived(value);
    GameController::SetMode(*mode);
    if (textMode && languageController) textMode->SetText(languageController->ModeToString(value));
}

void MultiOnlineScript::OnHookLevelChanged(int32_t value) {
    if (!IsMatchLevel(value)) {
        engine::Log::Write("Settings: level " + std::to_string(value) + " from the host refused");
        return;
    }
    if (!IsServer()) v_intLevel.KeepReceived(value);
    GameController::SetLevel(value);
    // Shown counting from 1: a value of 0 reads as level 1.
    if (textLevel) textLevel->SetText(ui::T("level") + " " + std::to_string(value + 1));
}

void MultiOnlineScript::OnHookMaxScoreChanged(int32_t value) {
    if (!IsWinScore(value)) {
        engine::Log::Write("Settings: win score " + std::to_string(value) + " from the host refused");
        return;
    }
    if (!IsServer()) v_intMaxScore.KeepReceived(value);
    GameController::SetMaxScore(value);
    if (inputMaxScore) inputMaxScore->SetText(std::to_string(value));
}

} // namespace kalova

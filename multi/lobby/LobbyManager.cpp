/*
 * Carries a device from hosting or joining a lobby through the countdown into the match and back
 * again. SetUpSession builds the network link, routes its events to the reaction methods and adds
 * the poller that drives the session, reconnecting, join retries and discovery; hosting and
 * joining need it to have run. The reactions switch panels and set flags, some of which the poller
 * acts on later. backDelegate holds what going back means in the current role, and leaving_ tells
 * a chosen disconnect from a lost one. players_ holds the rows made here, while the server's slots
 * decide which of them count.
 */
#include "multi/lobby/LobbyManager.h"
#include <arpa/inet.h>
#include <cmath>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>
#include "engine/GameLoop.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "multi/link/MatchRejoin.h"
#include "multi/link/MatchResume.h"
#include "multi/lobby/LobbyCanvas.h"
#include "multi/lobby/LobbyController.h"
#include "multi/lobby/LobbyCountdownPanel.h"
#include "multi/lobby/LobbyInfoPanel.h"
#include "multi/lobby/LobbyNames.h"
#include "multi/lobby/LobbyPlayer.h"
#include "multi/lobby/LobbyPlayerList.h"
#include "multi/lobby/LobbyTopPanel.h"
#include "multi/lobby/LobbyTransports.h"
#include "multi/lobby/MyNetworkDiscovery.h"
#include "multi/lobby/RoomBeacon.h"
#include "multi/lobby/RoomCode.h"
#include "multi/lobby/RoomQrCode.h"
#include "state/GameController.h"
#include "state/LaunchSettings.h"
#include "ui/Profile.h"
#include "ui/Texts.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr engine::Color kLampGreen = engine::Color::Hex(0x2ECC71);
constexpr engine::Color kLampRed = engine::Color::Hex(0xE74C3C);
constexpr engine::Color kLampYellow = engine::Color::Hex(0xF1C40F);

// Objects already marked destroyed are skipped, so a controller on its way out does not count for
// the scene that has just loaded.
bool SceneHasLobbyController() {
    bool found = false;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        if (!o.destroyed() && o.GetComponent<LobbyController>()) found = true;
    });
    return found;
}

} // namespace

LobbyManager* LobbyManager::s_Singleton = nullptr;

LobbyManager::LobbyManager() = default;

// Carries over the scene names, player limits and countdown length only. The link, the panels and
// the rows stay with the source object, so a copy needs its own SetUpSession before it can host or
// join.
LobbyManager::LobbyManager(const LobbyManager& other)
    : lobbyScene(other.lobbyScene),
      playScene(other.playScene),
      minPlayers(other.minPlayers),
      maxPlayers(other.maxPlayers),
      maxPlayersPerConnection(other.maxPlayersPerConnection),
      prematchCountdown(other.prematchCountdown) {}

// The check matters when a second manager exists: destroying one must not clear the pointer to the
// other.
LobbyManager::~LobbyManager() {
    if (s_Singleton == this) s_Singleton = nullptr;
}

// Looks the object up by tag, not through s_Singleton, and builds a new lobby when no tagged
// object carries a manager.
LobbyManager& LobbyManager::Ensure() {
    if (engine::GameObject* found = engine::SceneManager::FindWithTag("LobbyManager"))
        if (auto* manager = found->GetComponent<LobbyManager>()) return *manager;
    return BuildLobbyManager();
}

// ---------------------------------------------------------------- session

void LobbyManager::SetUpSession() {
    // The link is made from these values, so changing a member afterwards does not reach the
    // session by itself; SetMaxPlayers writes its new limit to both.
    net::SessionSettings settings;
    settings.lobby.lobbyScene = lobbyScene;
    settings.lobby.playScene = playScene;
    settings.lobby.minPlayers = minPlayers;
    settings.lobby.maxPlayers = maxPlayers;
    settings.lobby.maxPlayersPerConnection = maxPlayersPerConnection;
    settings.lobby.lobbyPlayerTemplate = "LobbyPlayer";
    settings.lobby.playPlayerTemplate = "GamePlayer";
    settings.deviceToken = GameController::GetDeviceToken();
    link_ = std::make_unique<MatchLink>(*this, settings);
    const MatchScreens& screens = MatchLink::Screens();
    if (!screens.registerSettings || !screens.registerPlay)
        engine::Log::Write("Lobby: the match screens are not installed; this session cannot play a match");
    if (screens.registerSettings) screens.registerSettings(*Session());
    // The name has to match lobbyPlayerTemplate above, as that is how the session finds the
    // function that makes a row.
    Session()->RegisterTemplate(
        "LobbyPlayer", {&LobbyPlayer::Describe()}, [this] { return MakeRow(); }, true);
    if (screens.registerPlay) screens.registerPlay(*Session());

    // The handlers capture this manager, which is why OnDestroy empties the events before it lets
    // the link go.
    net::SessionEvents& e = Session()->events;
    e.loadScene = [](const std::string& scene) { engine::SceneManager::LoadScene(scene); };
    e.destroyObject = [this](net::NetObject& object) { DestroyNetObject(object); };
    e.clientConnected = [this] { OnLobbyClientConnect(); };
    e.clientDisconnected = [this] { OnLobbyClientDisconnect(); };
    e.clientError = [this](const net::ClientErrorInfo& error) { OnClientError(error); };
    e.clientSceneChanged = [this](const std::string& scene) { OnLobbyClientSceneChanged(scene); };
    e.serverLobbyPlayerCreated = [this](net::ConnectionId, net::LobbyPlayerBase& p) {
        OnLobbyServerCreateLobbyPlayer(p);
    };
    e.serverLobbyPlayerRemoved = [this](net::ConnectionId) { OnLobbyServerPlayerRemoved(); };
    e.serverDisconnected = [this](net::ConnectionId) { OnLobbyServerDisconnect(); };
    e.serverPlayersReady = [this] { OnLobbyServerPlayersReady(); };
    e.serverSceneLoadedForPlayer = [this](net::LobbyPlayerBase& row, net::NetObject& play) {
        return OnLobbyServerSceneLoadedForPlayer(row, play);
    };
    e.serverAwayPlayersGone = [this] {
        OnLobbyServerPlayerRemoved();
        Resume().KeepAgain();
    };

    // The network moves with the game's unscaled clock, which the driver's advance moves too.
    poller_ = engine::GameLoop::AddPoller([this] {
        // The session goes first because its handlers may set joinAgain_ or matchWentOn_, which
        // the steps below then see in the same pass.
        Session()->Update(engine::Time::unscaledTime);
        Rejoin().Update(engine::Time::unscaledTime);
        TellMatchWentOn();
        // A retry waits until the failed attempt has fully closed, since StartClient refuses while
        // the session is busy. The flag is cleared first because StartClient can set it again
        // through OnClientError. If no link can be opened, joinUntil_ is ended so that the next
        // failure is shown instead of retried.
        if (joinAgain_ && !Session()->IsClientActive() && !Session()->IsClientConnecting()) {
            joinAgain_ = false;
            if (!StartClient()) joinUntil_ = -1;
        }
        // Done before Poll so that whatever discovery sends in this pass carries the current
        // player count and match state.
        if (discovery && discovery->isServer()) RefreshRoomBeacon();
        if (discovery) discovery->Poll(engine::Time::unscaledTime);
        // Deltas leave at the send interval and connections need their keep-alives, even on a still screen.
        if (Session()->IsServer() || Session()->IsClientActive() || Session()->IsClientConnecting())
            engine::GameLoop::WakeWithin(Session()->Settings().sendInterval);
    });
    sceneListener_ =
        engine::SceneManager::AddSceneLoadedListener([this](const std::string& scene, int) { OnSceneLoaded(scene); });
}

// Without a session there is nothing to attach the object to, so the call is ignored.
void LobbyManager::AddSceneObject(uint32_t sceneId, net::NetObject& object) {
    if (link_) link_->Session().AddSceneObject(sceneId, object);
}

void LobbyManager::OnSceneLoaded(const std::string& scene) {
    Session()->NotifySceneLoaded(scene);
    // Only the server brings back a kept match; clients get their state over the network.
    if (Session()->IsServer() && scene == playScene) Resume().OnPlaySceneLoaded();
    // Screens that know nothing of the lobby count as scenes without it.
    if (!SceneHasLobbyController()) LobbyController::EnterScene(*this, false);
}

// Hangs the copy under the player list, or under the canvas when there is no list. Adding it to
// players_ is what lets RowOf find it later, and ForgetRow has to take it out before the row is
// destroyed, or the pointer would dangle. Without a template the result is null.
net::NetObject* LobbyManager::MakeRow() {
    if (!rowTemplate) return nullptr;
    engine::GameObject* parent =
        playerList && playerList->playerListContentTransform ? playerList->playerListContentTransform : lobbyCanvas;
    engine::GameObject& copy = engine::SceneManager::Instantiate(*rowTemplate, parent);
    copy.SetActive(true);
    auto* row = copy.GetComponent<LobbyPlayer>();
    row->FindControls();
    row->identity.Add(*row);
    players_.push_back(row);
    return &row->identity;
}

// Compares addresses, so a slot whose player was not made by MakeRow gives null, and callers have
// to allow for that.
LobbyPlayer* LobbyManager::RowOf(const net::LobbyPlayerBase& part) const {
    for (LobbyPlayer* row : players_)
        if (row == &part) return row;
    return nullptr;
}

void LobbyManager::ForgetRow(const LobbyPlayer& row) { std::erase(players_, &row); }

namespace {

SeatedPlayer SeatOfRow(const LobbyPlayer& row) {
    return {row.playerId.Get(), row.playerName.Get(), row.playerColor.Get(), row.Slot()};
}

} // namespace

// Reads the visible player list and not players_, so the result keeps the list's order and is
// empty when no list exists.
std::vector<SeatedPlayer> LobbyManager::Rows() const {
    std::vector<SeatedPlayer> rows;
    if (LobbyPlayerList* list = LobbyPlayerList::_instance)
        for (const LobbyPlayer* row : list->_players) rows.push_back(SeatOfRow(*row));
    return rows;
}

// The value -1 means there is no player list, as opposed to a list with 0 players.
int LobbyManager::TotalPlayers() const { return playerList ? playerList->GetTotalPlayers() : -1; }

std::optional<SeatedPlayer> LobbyManager::PlayerIn(const net::LobbyPlayerBase& slot) const {
    if (const LobbyPlayer* row = RowOf(slot)) return SeatOfRow(*row);
    return std::nullopt;
}

// Gives a returning player's slot back its kept name, id and colour. The id is derived again from
// the kept token.
void LobbyManager::Reseat(net::LobbyPlayerBase& slot, const KeptMatch::Player& kept) {
    LobbyPlayer* row = RowOf(slot);
    if (!row) return;
    row->playerName.Set(kept.name);
    row->playerId.Set(PlayerIdFor(kept.token, 0, [](const std::string&) { return false; }));
    // A negative colour means none was kept. Otherwise the index both picks the colour and is
    // recorded as used: 3 sets kPlayerColors[3] and adds 3 to _colorInUse.
    if (kept.colour >= 0) {
        row->playerColor.Set(kPlayerColors[size_t(kept.colour)]);
        LobbyPlayer::_colorInUse.push_back(kept.colour);
    }
}

// Follows the server's slot order and leaves out empty slots, so the result can be shorter than
// the slot array and its positions are not slot numbers.
std::vector<LobbyPlayer*> LobbyManager::SlotRows() const {
    std::vector<LobbyPlayer*> rows;
    for (net::LobbyPlayerBase* slot : Session()->ServerSlots())
        if (LobbyPlayer* row = slot ? RowOf(*slot) : nullptr) rows.push_back(row);
    return rows;
}

void LobbyManager::DestroyNetObject(net::NetObject& object) {
    // A row gets to leave the lobby while its object still exists; the destruction comes after.
    for (LobbyPlayer* row : players_)
        if (&row->identity == &object) row->Leave();
    for (net::NetBehaviour* part : object.Parts()) {
        // The network parts are not engine components by type, hence the cast. The first attached
        // one leads to the game object, and destroying that once takes all the components on it
        // along, so the loop stops there.
        if (auto* component = dynamic_cast<engine::Component*>(part); component && component->attached()) {
            engine::SceneManager::Destroy(component->gameObject());
            return;
        }
    }
}

void LobbyManager::Awake() {
    s_Singleton = this;
    // Makes the first ChangeTo hide the main menu. The panel pointers therefore have to be
    // assigned before Awake runs.
    currentPanel = mainMenuPanel;
    if (backButton) backButton->gameObject().SetActive(false);
    SetCanvasEnabled(true);
    SetServerInfo("Offline", "None");
}

void LobbyManager::OnDestroy() {
    // The poller and the scene listener both use link_ through this object, so they are removed
    // before the link is reset.
    engine::GameLoop::RemovePoller(poller_);
    engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
    if (discovery) discovery->StopBroadcasting();
    // Leaving closes every connection; the interface is going too, so nothing more is shown.
    if (link_) link_->Session().events = {};
    link_.reset();
    if (s_Singleton == this) s_Singleton = nullptr;
}

// ---------------------------------------------------------------- interface

void LobbyManager::SetServerInfo(const std::string& status, const std::string& host) {
    // The status doubles as a lookup key: the text shown is translated, while the lamp below
    // compares the untranslated word.
    if (statusInfo) statusInfo->SetText(ui::Word("status_", status));
    // An empty host leaves the previous text in place. The text is escaped because a host name
    // could contain characters that rich text reads as tags.
    if (hostInfo && !host.empty()) hostInfo->SetText(engine::EscapeRichText(ui::Word("status_", host)));
    if (!imageInfo) return;
    // Green is for a role other devices can take part in. "Localhost" and "Connecting..." match
    // neither test and end up yellow.
    if (status == "Host" || status == "Client")
        imageInfo->SetColor(kLampGreen);
    else if (status == "Offline")
        imageInfo->SetColor(kLampRed);
    else
        imageInfo->SetColor(kLampYellow);
}

// Hiding comes before showing, so changing to the panel that is already current leaves it visible.
// Null hides the current panel and shows none, as when a match starts. Going to the main menu also
// resets the status to offline.
void LobbyManager::ChangeTo(engine::GameObject* panel) {
    if (currentPanel) currentPanel->SetActive(false);
    if (panel) panel->SetActive(true);
    currentPanel = panel;
    bool mainMenu = panel == mainMenuPanel;
    if (backButton) backButton->gameObject().SetActive(!mainMenu);
    if (mainMenu) SetServerInfo("Offline", "None");
}

void LobbyManager::GoBackButton() {
    if (backDelegate) backDelegate();
    ShowTopPanel();
    if (backButton) backButton->gameObject().SetActive(false);
}

void LobbyManager::ShowTopPanel() {
    if (!topPanel) return;
    topPanel->ToggleVisibility(true);
    topPanel->isInGame = false;
}

void LobbyManager::SetCanvasEnabled(bool enabled) {
    if (lobbyCanvas) lobbyCanvas->SetActive(enabled);
}

// Ending the kept match first means that the next StartHost opens a new lobby and does not go back
// into the match just left.
void LobbyManager::StopHostClbk() {
    leaving_ = true;
    Resume().End();
    Session()->StopHost();
    OnStopHost();
    ChangeTo(mainMenuPanel);
}

// The retry state is cleared before the client stops; otherwise the poller could find the session
// idle and start the attempt the player has just cancelled.
void LobbyManager::StopClientClbk() {
    leaving_ = true;
    joinUntil_ = -1;
    joinAgain_ = false;
    Rejoin().StopReconnecting();
    Session()->StopClient();
    isRunningAsClient = false;
    ChangeTo(mainMenuPanel);
}

void LobbyManager::DisplayIsConnecting() {
    if (infoPanel)
        infoPanel->Display("Connecting...", "Cancel", [this] {
            // Looked up when the button is pressed, so an action set after the panel appeared is
            // the one that runs.
            if (backDelegate) backDelegate();
        });
}

// ---------------------------------------------------------------- roles

bool LobbyManager::StartHost() {
    if (Session()->IsServer() || Session()->IsClientActive() || Session()->IsClientConnecting()) return false;
    std::string address = GetIPAddress();
    std::string error;
    // Room is reserved for kMostPlayers and not for the current maxPlayers, because SetMaxPlayers
    // can raise the limit while the listener is open.
    auto listener = LobbyTransports::Current().listen(
        address, LaunchSettings::Current().port, net::ListenerPeerSlots(kMostPlayers, Session()->Settings()), error);
    if (!listener) {
        engine::Log::Write("Cannot host a lobby on " + address + ": " + error);
        if (infoPanel) infoPanel->Display("", "", nullptr);
        return false;
    }
    Session()->StartHost(std::move(listener));
    OnStartHost();
    // A host restarted in the middle of a match goes back into it rather than to a new lobby.
    Resume().Begin();
    return true;
}

bool LobbyManager::StartClient() {
    if (Session()->IsServer() || Session()->IsClientActive() || Session()->IsClientConnecting()) return false;
    std::string error;
    // A networkPort of 0 means that the game's own port is used.
    uint16_t port = networkPort ? networkPort : LaunchSettings::Current().port;
    auto link = LobbyTransports::Current().connect(networkAddress, port, error);
    if (!link) {
        // Reported as a timeout and not as a refusal, so OnClientError may retry while the join's
        // time lasts. A false result therefore does not always mean the join is over.
        OnClientError({net::ClientError::TimedOut, net::RefuseReason::BadHello, error});
        return false;
    }
    Session()->StartClient(std::move(link));
    return true;
}

bool LobbyManager::Join() {
    // The deadline is set first because StartClient can fail at once, and OnClientError then
    // compares the time with it.
    joinUntil_ = engine::Time::unscaledTime + kJoinSeconds;
    return StartClient();
}

// A configured address wins. Otherwise the device's host name is resolved to its first IPv4
// address, and any failure gives the loopback address, which OnStartHost takes as a lobby for this
// device alone.
std::string LobbyManager::GetIPAddress() const {
    const std::string& own = LaunchSettings::Current().ownAddress;
    if (!own.empty()) return own;
    // The zeroed buffer and the length one short keep the name terminated even if it fills the
    // space.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return kLoopback;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return kLoopback;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    bool ok = inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr;
    freeaddrinfo(found);
    return ok ? text : kLoopback;
}

void LobbyManager::StartBroadcasting() {
    if (discovery) discovery->StartBroadcasting(GetIPAddress());
}

void LobbyManager::ListenBroadcasting() {
    if (discovery) discovery->ListenBroadcasting();
}

void LobbyManager::StopBroadcasting() {
    if (discovery) discovery->StopBroadcasting();
}

void LobbyManager::KickPlayer(net::ConnectionId connection) {
    // The kicked device is asked to leave; the connection closes whether it does or not.
    if (!Session()->ServerSend(connection, MsgKicked))
        engine::Log::Write("Lobby: the kick did not reach connection " + std::to_string(connection));
    Session()->ServerDisconnect(connection);
}

// A request outside the allowed range changes nothing and returns the current limit. A request
// below the number of players present is raised to it: with 5 players in the lobby, asking for 3
// gives 5.
uint32_t LobbyManager::SetMaxPlayers(int32_t players) {
    if (players < int32_t(kFewestPlayers) || players > int32_t(kMostPlayers)) return maxPlayers;
    uint32_t wanted = std::max(uint32_t(players), Session()->ServerPlayerCount());
    // On a server the session has the last word on the limit, so its answer is stored and not the
    // request.
    maxPlayers = Session()->IsServer() ? Session()->ServerSetMaxPlayers(wanted) : wanted;
    Session()->Settings().lobby.maxPlayers = maxPlayers;
    // Adding 0 leaves the count alone but works out again whether the add button is shown.
    OnPlayersNumberModified(0);
    return maxPlayers;
}

// ---------------------------------------------------------------- players

void LobbyManager::AddLocalPlayer() {
    if (!Session()->AddLocalPlayer()) engine::Log::Write("Lobby: no further player can join from this device");
}

void LobbyManager::RemovePlayer(LobbyPlayer& player) { player.RemovePlayer(); }

// The argument is a change, not a total. The add button needs room on this device and in the
// lobby: with a limit of 8, going from 7 to 8 players hides it.
void LobbyManager::OnPlayersNumberModified(int count) {
    _playerNumber += count;
    const net::LobbySettings& lobby = Session()->Lobby();
    size_t localPlayers = Session()->LocalLobbyPlayers().size();
    ui::Show(addPlayerButton, localPlayers < lobby.maxPlayersPerConnection && _playerNumber < int(lobby.maxPlayers));
}

// ---------------------------------------------------------------- reactions

void LobbyManager::RefreshRoomBeacon() {
    RoomBeacon beacon;
    beacon.name = roomName;
    beacon.port = LaunchSettings::Current().port;
    beacon.players = Session()->ServerPlayerCount();
    beacon.maxPlayers = maxPlayers;
    // Every scene other than the lobby counts as a running match.
    beacon.matchRunning = engine::SceneManager::ActiveSceneName() != lobbyScene;
    discovery->SetBroadcastData(beacon.Encode());
}

void LobbyManager::ShowRoom() {
    // The name is made once, for example "Player 42", and then kept, so hosting again shows the
    // same room name, including one the player has edited.
    if (roomName.empty()) {
        const std::string& user = GameController::userName;
        roomName = (user.empty() ? std::string("Player") : user) + " " + std::to_string(engine::Random::Range(10, 100));
    }
    if (inputRoomName) inputRoomName->SetText(roomName);
    uint16_t port = LaunchSettings::Current().port;
    std::string address = GetIPAddress();
    // A port out of the code's reach: the address itself is what players type.
    if (textRoomCode)
        textRoomCode->SetText(room_code::Encode(address, port).value_or(address + ":" + std::to_string(port)));
}

void LobbyManager::ShowBrowserPage(const std::string& address) {
    // An empty address empties these texts and also hides the panel and the smaller text below.
    for (engine::Text* text : {textBrowserPage, textBrowserPageLarge})
        if (text) text->SetText(address);
    for (RoomQrCode* code : browserPageViews) code->SetText(address);
    ui::Show(browserPagePanel, !address.empty());
    ui::Show(textBrowserPage ? &textBrowserPage->gameObject() : nullptr, !address.empty());
}

void LobbyManager::OnRoomNameEdited(const std::string& text) {
    // A blank entry keeps the old name. The field is then rewritten, so it shows the name in use
    // and not what was typed.
    std::string name = ui::TrimBlanks(text);
    if (!name.empty()) roomName = name.substr(0, 32);
    if (inputRoomName) inputRoomName->SetText(roomName);
}

void LobbyManager::OnStartHost() {
    ShowRoom();
    ChangeTo(lobbyPanel);
    backDelegate = [this] { StopHostClbk(); };
    std::string address = GetIPAddress();
    // On the loopback address no other device could reach the lobby, so it is not announced.
    if (address == kLoopback) {
        SetServerInfo("Localhost", address);
    } else {
        SetServerInfo("Host", address);
        StartBroadcasting();
    }
    isRunningAsServer = true;
}

void LobbyManager::OnStopHost() {
    // This can cut the countdown off halfway, before it clears its own flag. countingDown_ is
    // reset here for that reason; left true, it would block every later countdown.
    StopAllRoutines();
    countingDown_ = false;
    if (countdownPanel) countdownPanel->gameObject().SetActive(false);
    StopBroadcasting();
    isRunningAsServer = false;
    isRunningAsClient = false;
}

void LobbyManager::OnLobbyClientConnect() {
    // A new connection clears what the last one left behind; with leaving_ still true, a drop in
    // the next match would not lead to reconnecting.
    leaving_ = false;
    hostClosed_ = false;
    joinUntil_ = -1;
    if (infoPanel) infoPanel->Hide();
    Session()->OnClientMessage<net::EmptyMessage>(MsgKicked, [this](const net::EmptyMessage&) { OnKicked(); });
    // The host's own player connects through here too. Its panel, back action and status were
    // already set by OnStartHost and must not turn into a client's.
    bool host = Session()->IsServer();
    if (!host) {
        StopBroadcasting();
        ChangeTo(lobbyPanel);
        backDelegate = [this] { StopClientClbk(); };
        SetServerInfo("Client", networkAddress);
    }
    isRunningAsClient = true;
    // Only a host this device joined is remembered, never the device itself.
    if (!host && networkAddress != "localhost" && networkAddress != kLoopback)
        GameController::SetHostAddress(networkAddress);
}

void LobbyManager::OnLobbyClientDisconnect() {
    isRunningAsClient = false;
    if (countdownPanel) countdownPanel->gameObject().SetActive(false);
    bool inMatch = engine::SceneManager::ActiveSceneName() == playScene;
    // A host that closed its match said so: the device stays on the match's last picture, which tells
    // the player, and waits for the way back; there is nothing to reconnect to.
    if (inMatch && !leaving_ && !Session()->IsServer() && Session()->ClientClosedByHost()) {
        engine::Log::Write("Lobby: the host closed the match");
        hostClosed_ = true;
        SetServerInfo("Offline", networkAddress);
        backDelegate = [this] { LeaveMatch(); };
        return;
    }
    // Reconnecting is for a connection lost in a match, not for one the player chose to end or for
    // the host itself. If it cannot start, the device falls through to the main menu below.
    if (inMatch && !leaving_ && !Session()->IsServer() && Rejoin().StartReconnecting(engine::Time::unscaledTime)) {
        ShowReconnecting();
        return;
    }
    ChangeTo(mainMenuPanel);
    if (engine::SceneManager::ActiveSceneName() != lobbyScene) ReturnToLobbyScene();
}

void LobbyManager::ShowReconnecting() {
    if (topPanel) topPanel->ToggleVisibility(true);
    if (backButton) backButton->gameObject().SetActive(true);
    SetServerInfo("Connecting...", networkAddress);
    // Both steps are needed: the first stops the attempts, and the second goes back to the lobby
    // scene.
    backDelegate = [this] {
        StopClientClbk();
        LeaveMatch();
    };
}

void LobbyManager::LeaveMatch() {
    Rejoin().StopReconnecting();
    hostClosed_ = false;
    ChangeTo(mainMenuPanel);
    if (engine::SceneManager::ActiveSceneName() != lobbyScene) ReturnToLobbyScene();
}

void LobbyManager::MatchWentOn() {
    LeaveMatch();
    matchWentOn_ = true; // told once the multiplayer screen is back
}

void LobbyManager::TellMatchWentOn() {
    if (!matchWentOn_ || !infoPanel || engine::SceneManager::ActiveSceneName() != lobbyScene) return;
    // Cleared before the panel is shown, as the poller calls this again and would otherwise keep
    // reopening it.
    matchWentOn_ = false;
    // With the way to try the same host again: the match may be over, its lobby open.
    infoPanel->Tell(ui::T("match_went_on_title"), ui::T("match_went_on"), ui::T("join_again"), [this] {
        if (!Join()) return;
        backDelegate = [this] { StopClientClbk(); };
        SetServerInfo("Connecting...", networkAddress);
    });
}

void LobbyManager::ReturnToLobbyScene() {
    GameController::SetIsStopConnection(true);
    engine::SceneManager::LoadScene(lobbyScene);
}

void LobbyManager::OnClientError(const net::ClientErrorInfo& error) {
    engine::Log::Write("Lobby: " + error.text);
    if (Rejoin().Reconnecting()) {
        // A host that no longer keeps this device's players says so; silence means try again.
        if (error.error == net::ClientError::Refused) Rejoin().GiveUp();
        return;
    }
    // A lost handshake or hello is no answer: the join tries again while its time lasts.
    // (The session is still closing the failed attempt: the next one starts from the poller.)
    if (error.error != net::ClientError::Refused && engine::Time::unscaledTime < joinUntil_) {
        engine::Log::Write("Lobby: trying the host again");
        joinAgain_ = true;
        return;
    }
    // From here the join has failed for good. A protocol mismatch gets its own text naming the
    // side to update; other errors show the panel's general texts.
    joinUntil_ = -1;
    if (infoPanel && error.reason == net::RefuseReason::OtherProtocol)
        infoPanel->Tell(ui::T("other_build"), ui::T(HostIsOlder(error.text) ? "update_host" : "update_this_device"),
                        ui::T("ok"), nullptr);
    else if (infoPanel)
        infoPanel->Display("", "", nullptr);
    ChangeTo(mainMenuPanel);
}

// Searching backwards from position 0 tests only the start of the text. A refusal beginning with
// this phrase gives false and leads to "update_this_device"; any other text gives true and
// "update_host".
bool LobbyManager::HostIsOlder(const std::string& refusal) {
    // A host of protocol 4 or later says which side is older; an earlier one only names its number,
    // and it is older than this build.
    return refusal.rfind("This device runs an older build", 0) != 0;
}

void LobbyManager::OnKicked() {
    // Set before the client stops, so that the disconnect is not taken for a lost connection and
    // answered by reconnecting.
    leaving_ = true;
    if (infoPanel) infoPanel->Display("", "", nullptr);
    Session()->StopClient();
}

void LobbyManager::OnLobbyClientSceneChanged(const std::string& scene) {
    // Reaching the lobby scene ends the match, so neither a client's way back into it nor a host's
    // kept copy is held any longer.
    if (scene == lobbyScene) Rejoin().Forget();
    if (scene == lobbyScene && Session()->IsServer()) Resume().End();
    if (scene != lobbyScene) {
        ChangeTo(nullptr);
        if (topPanel) {
            topPanel->isInGame = true;
            topPanel->ToggleVisibility(false);
        }
        SetCanvasEnabled(false);
        return;
    }
    // isInGame was set when the match scene loaded, so it tells a return from a match, which goes
    // to the lobby panel, from a plain arrival, which goes to the main menu. ShowTopPanel clears
    // it and therefore has to come after this test.
    if (topPanel && topPanel->isInGame) {
        ChangeTo(lobbyPanel);
        if (Session()->IsServer())
            backDelegate = [this] { StopHostClbk(); };
        else
            backDelegate = [this] { StopClientClbk(); };
    } else {
        ChangeTo(mainMenuPanel);
    }
    ShowTopPanel();
    SetCanvasEnabled(true);
}

void LobbyManager::RefreshRows(bool enoughPlayers) {
    for (LobbyPlayer* row : SlotRows()) {
        row->RpcUpdateRemoveButton();
        row->ToggleJoinButton(enoughPlayers);
    }
}

// The layer counts a new player in its slot before it reports it.
void LobbyManager::OnLobbyServerCreateLobbyPlayer(net::LobbyPlayerBase& player) {
    if (LobbyPlayer* row = RowOf(player)) {
        // Collects the row of each filled slot. The new player's slot is filled by now, so its own
        // row is among them.
        std::vector<const LobbyPlayer*> others;
        for (net::LobbyPlayerBase* slot : Session()->ServerSlots())
            if (LobbyPlayer* other = slot ? RowOf(*slot) : nullptr) others.push_back(other);
        row->AssignId(*Session(), others);
    }
    bool enough = Session()->ServerPlayerCount() >= Session()->Lobby().minPlayers;
    if (LobbyPlayer* row = RowOf(player)) row->ToggleJoinButton(enough);
    RefreshRows(enough);
    // Only the host's own player passes this test, and the kept match is told that it has its
    // seat.
    if (player.Object() && player.Object()->Owner() == Session()->LocalConnection()) Resume().OnOwnPlayerSeated();
}

void LobbyManager::OnLobbyServerPlayerRemoved() {
    // Someone leaving can take the lobby below its minimum, so each row's join button is set
    // again.
    RefreshRows(Session()->ServerPlayerCount() >= Session()->Lobby().minPlayers);
}

void LobbyManager::OnLobbyServerDisconnect() {
    RefreshRows(Session()->ServerPlayerCount() >= Session()->Lobby().minPlayers);
}

// A countdown already running is not started twice, and empty slots do not hold it up.
void LobbyManager::OnLobbyServerPlayersReady() {
    if (countingDown_) return;
    for (net::LobbyPlayerBase* slot : Session()->ServerSlots())
        if (slot && !slot->ReadyToBegin()) return;
    StartRoutine(ServerCountDownCoroutine());
}

// Counts down on the server and tells the rows only when the whole second changes. From 5 seconds,
// a first frame of 0.02 leaves 4.98, so 4 is sent; the next call comes when the time falls below
// 4.
engine::Routine LobbyManager::ServerCountDownCoroutine() {
    countingDown_ = true;
    float remaining = prematchCountdown;
    int floorTime = int(std::floor(remaining));
    while (remaining > 0) {
        co_await engine::NextFrame{};
        remaining -= engine::Time::DeltaTime();
        int newFloorTime = int(std::floor(remaining));
        if (newFloorTime == floorTime) continue;
        floorTime = newFloorTime;
        // The slots are read again for each message because players can leave between frames.
        for (LobbyPlayer* row : SlotRows()) row->RpcUpdateCountdown(floorTime);
    }
    for (LobbyPlayer* row : SlotRows()) row->RpcUpdateCountdown(0);
    // Cleared before the scene changes, so that the next round in this lobby can count down again.
    countingDown_ = false;
    Session()->ServerChangeScene(playScene);
}

bool LobbyManager::OnLobbyServerSceneLoadedForPlayer(net::LobbyPlayerBase& lobbyPlayer, net::NetObject& gamePlayer) {
    // Copies the lobby player's seat to the match object through the link; the session gets true
    // and carries on with that object.
    link_->SeatPlayer(lobbyPlayer, gamePlayer);
    return true;
}

} // namespace kalova

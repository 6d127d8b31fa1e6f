#pragma once
// The game's lobby on top of the networking layer: one per run, made with the
// multiplayer screen and kept across scene changes until the home screen. It
// owns the device's link to its match and the lobby's interface: the
// main-menu panel (host, join, find), the lobby panel with the player rows,
// the top panel (status lamp, status word, address, back button), the info
// panel and the countdown panel. Its rows, the multiplayer screen and the
// browsers' gateway reach it through s_Singleton.
//
// The session itself, the away list, rejoining and the kept match are the
// link's (MatchLink), which the lobby makes with its session and answers for
// its rows; the match screen knows only the link. A scene builder registers
// its networked objects with AddSceneObject before the scene's load is
// reported (the lobby reports every load itself, once the scene is built).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "multi/link/MatchLink.h"
#include "net/NetObject.h"
#include "net/Session.h"

namespace kalova {

class LobbyCountdownPanel;
class LobbyInfoPanel;
class LobbyPlayer;
class LobbyPlayerList;
class LobbyTopPanel;
class MyNetworkDiscovery;
class RoomQrCode;

class LobbyManager : public engine::ComponentOf<LobbyManager>, public MatchLink::Lobby {
public:
    static constexpr uint16_t MsgKicked = 48;
    static LobbyManager* s_Singleton;

    LobbyManager();
    // A copy is a new lobby with the same settings, and no session until SetUpSession.
    LobbyManager(const LobbyManager& other);
    ~LobbyManager() override;

    // The lobby of this run, made (with its interface) if there is none yet.
    static LobbyManager& Ensure();

    // ---- settings of the lobby
    std::string lobbyScene = "MultiScene";
    std::string playScene = "MultiPlayScene";
    uint32_t minPlayers = 2;
    // The host picks the size of its lobby within these; past six, colours repeat and marks tell players apart.
    static constexpr uint32_t kFewestPlayers = 2, kMostPlayers = 40;
    uint32_t maxPlayers = 6;
    uint32_t maxPlayersPerConnection = 1;
    float prematchCountdown = 5;

    // ---- layout
    MyNetworkDiscovery* discovery = nullptr;
    LobbyTopPanel* topPanel = nullptr;
    engine::GameObject* mainMenuPanel = nullptr;
    engine::GameObject* lobbyPanel = nullptr;
    LobbyInfoPanel* infoPanel = nullptr;
    LobbyCountdownPanel* countdownPanel = nullptr;
    engine::GameObject* addPlayerButton = nullptr;
    engine::GameObject* currentPanel = nullptr;
    engine::Button* backButton = nullptr;
    engine::Image* imageInfo = nullptr;
    engine::Text* statusInfo = nullptr;
    engine::Text* hostInfo = nullptr;
    engine::GameObject* lobbyCanvas = nullptr; // every panel but the top one
    engine::GameObject* rowTemplate = nullptr; // a player row, copied for each player
    LobbyPlayerList* playerList = nullptr;

    // ---- state
    int _playerNumber = 0;
    bool isRunningAsServer = false, isRunningAsClient = false;
    std::function<void()> backDelegate;
    std::string networkAddress; // the host a client joins
    uint16_t networkPort = 0;   // its game port; 0: this run's
    // The host's room: its name (the host player's name and a number, editable) and its code.
    std::string roomName;
    engine::InputField* inputRoomName = nullptr;
    engine::Text* textRoomCode = nullptr;
    void OnRoomNameEdited(const std::string& text);
    // Where browsers join this room ("" while none can), shown beside the code with its QR code.
    engine::GameObject* browserPagePanel = nullptr;
    engine::Text *textBrowserPage = nullptr, *textBrowserPageLarge = nullptr;
    std::vector<RoomQrCode*> browserPageViews;
    void ShowBrowserPage(const std::string& address);

    bool IsRunningAsServer() const { return isRunningAsServer; }
    bool IsRunningAsClient() const { return isRunningAsClient; }
    net::Session* Session() const { return link_ ? &link_->Session() : nullptr; }
    MatchRejoin& Rejoin() { return link_->Rejoin(); }
    MatchResume& Resume() { return link_->Resume(); }
    // Registers a networked object of the scene being built (ids from 1, unique within the scene).
    void AddSceneObject(uint32_t sceneId, net::NetObject& object);

    // Makes the session with this lobby's settings and classes; the layout must be in place.
    void SetUpSession();
    void Awake() override;
    void OnDestroy() override;

    // ---- the lobby's interface
    void SetServerInfo(const std::string& status, const std::string& host);
    void ChangeTo(engine::GameObject* panel);
    void GoBackButton();
    void StopHostClbk();
    void StopClientClbk();
    void DisplayIsConnecting();
    void SetCanvasEnabled(bool enabled);
    // The top panel shown again and out of play.
    void ShowTopPanel();

    // ---- roles
    bool StartHost();
    // False when it could not start (the reason is shown or logged).
    bool StartClient(); // to networkAddress
    // A player's join: connection attempts follow one another through a lossy network until the host
    // answers, refuses, the player cancels, or kJoinSeconds have passed.
    bool Join();
    static constexpr double kJoinSeconds = 20;
    // The host closed the match this device still shows.
    bool HostClosed() const override { return hostClosed_; }
    void MatchWentOn() override;
    std::string GetIPAddress() const;
    void StartBroadcasting();
    void ListenBroadcasting();
    void StopBroadcasting();
    void KickPlayer(net::ConnectionId connection);
    uint32_t SetMaxPlayers(int32_t players) override;

    // ---- what the link asks of the lobby
    std::vector<SeatedPlayer> Rows() const override;
    int TotalPlayers() const override;
    std::optional<SeatedPlayer> PlayerIn(const net::LobbyPlayerBase& slot) const override;
    void Reseat(net::LobbyPlayerBase& slot, const KeptMatch::Player& kept) override;
    uint32_t MaxPlayers() const override { return maxPlayers; }
    std::string RoomName() const override { return roomName; }
    void TryHostAgain() override { StartClient(); }
    void BackFromMatch() override {
        if (backDelegate) backDelegate();
    }

    // ---- players
    // The rows this device holds, in the order they were made; the layer
    // reports its own part of each, and RowOf turns that back into the row.
    const std::vector<LobbyPlayer*>& Players() const { return players_; }
    LobbyPlayer* RowOf(const net::LobbyPlayerBase& part) const;
    // A row going away (destroyed, or its player removed) leaves the list.
    void ForgetRow(const LobbyPlayer& row);
    void AddLocalPlayer();
    void RemovePlayer(LobbyPlayer& player);
    void OnPlayersNumberModified(int count);

    // Out of a match this device cannot get back into: to the lobby's main menu.
    void LeaveMatch();

    // ---- reactions to the network
    void OnStartHost();
    void OnStopHost();
    void OnLobbyClientConnect();
    void OnLobbyClientDisconnect();
    void OnClientError(const net::ClientErrorInfo& error);
    // Whether the host that refused this device for its protocol runs the older build, from its refusal.
    static bool HostIsOlder(const std::string& refusal);
    void OnKicked();
    void OnLobbyClientSceneChanged(const std::string& scene);
    void OnLobbyServerCreateLobbyPlayer(net::LobbyPlayerBase& player);
    void OnLobbyServerPlayerRemoved();
    void OnLobbyServerDisconnect();
    void OnLobbyServerPlayersReady();
    bool OnLobbyServerSceneLoadedForPlayer(net::LobbyPlayerBase& lobbyPlayer, net::NetObject& gamePlayer);

private:
    net::NetObject* MakeRow();
    void DestroyNetObject(net::NetObject& object);
    void OnSceneLoaded(const std::string& scene);
    // The rows in the server's slots, in slot order.
    std::vector<LobbyPlayer*> SlotRows() const;
    // Every row in a slot: the remove buttons refreshed and the host's ready buttons shown with enough players.
    void RefreshRows(bool enoughPlayers);
    engine::Routine ServerCountDownCoroutine();
    // A connection lost away from the lobby scene: back to the lobby's main menu.
    void ReturnToLobbyScene();
    // The host's beacon tells its room as it is now.
    void RefreshRoomBeacon();
    void ShowRoom();

    // Shown while a device lost in the match tries to get back in; its back button gives up.
    void ShowReconnecting();

    std::unique_ptr<MatchLink> link_;
    bool leaving_ = false;     // this device itself closed its connection (back, kick)
    double joinUntil_ = -1;    // unscaled time a player's join keeps trying until
    bool hostClosed_ = false;  // the host closed the match this device was in
    bool matchWentOn_ = false; // to be told on the multiplayer screen
    void TellMatchWentOn();
    bool joinAgain_ = false; // the last attempt failed: the next starts once the session is idle
    std::vector<LobbyPlayer*> players_;
    int poller_ = 0;
    int sceneListener_ = 0;
    bool countingDown_ = false;
};

} // namespace kalova

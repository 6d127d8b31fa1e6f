/*
 * Gives a test a device made of a bare session: the row and settings classes list their fields and
 * calls for the wire, and the device registers them, makes a row object when the session asks for
 * one and logs what it hears. Update drives it all: it reports a lobby scene asked for earlier,
 * lets the session run, then frees the row objects the session gave up. Tests find rows by slot or
 * authority and send commands through them. A row pointer is good only until an Update frees that
 * row.
 */
#include "tests/multi/LobbyPeer.h"
#include <algorithm>
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyPlayer.h"
#include "multi/play/PlayClasses.h"
#include "multi/settings/MultiOnlineScript.h"

namespace kalova::testing {

const net::NetClass& PeerRow::Describe() {
    // Built on the first call and shared by all rows, under the game's class name rather than this
    // one. The call ids come from LobbyPlayer itself, but names, text kinds and owner rules are
    // written out by hand, so a change to the game's table has to be repeated here.
    static const net::NetClass c =
        net::ClassBuilder<PeerRow>("LobbyPlayer")
            .Field("playerName", &PeerRow::playerName, net::TextKind::Name)
            .Field("playerColor", &PeerRow::playerColor)
            .Field("playerId", &PeerRow::playerId, net::TextKind::Name)
            .Command(LobbyPlayer::kCmdColorChange, "CmdColorChange", net::OwnerRule::ObjectOwner,
                     &PeerRow::ColorChangeBody)
            .Command(LobbyPlayer::kCmdNameChanged, "CmdNameChanged", net::OwnerRule::ObjectOwner,
                     &PeerRow::NameChangedBody)
            .Command(LobbyPlayer::kCmdPlayerIdChanged, "CmdPlayerIdChanged", net::OwnerRule::NoClient,
                     &PeerRow::PlayerIdChangedBody)
            .Command(LobbyPlayer::kCmdSetAuthority, "CmdSetAuthority", net::OwnerRule::NoClient,
                     &PeerRow::SetAuthorityBody)
            .ClientCall(LobbyPlayer::kRpcUpdateCountdown, "RpcUpdateCountdown", &PeerRow::CountdownBody)
            .ClientCall(LobbyPlayer::kRpcUpdateRemoveButton, "RpcUpdateRemoveButton", &PeerRow::RemoveButtonBody)
            .Build();
    return c;
}

void PeerRow::SendColorChange() { SendCommand(LobbyPlayer::kCmdColorChange); }
void PeerRow::SendName(const std::string& name) { SendCommand(LobbyPlayer::kCmdNameChanged, net::Name{name}); }
void PeerRow::SendId(const std::string& id) { SendCommand(LobbyPlayer::kCmdPlayerIdChanged, net::Name{id}); }
// A peer acting as host does nothing with this command or with SendId: both bodies are empty.
void PeerRow::SendSetAuthority(uint32_t netId) { SendCommand(LobbyPlayer::kCmdSetAuthority, net::ObjectRef{netId}); }

const net::NetClass& PeerSettings::Describe() {
    static const net::NetClass c = net::ClassBuilder<PeerSettings>("MultiOnlineScript")
                                       .Field("v_intMode", &PeerSettings::v_intMode)
                                       .Field("v_intLevel", &PeerSettings::v_intLevel)
                                       .Field("v_intMaxScore", &PeerSettings::v_intMaxScore)
                                       .Command(MultiOnlineScript::kCmdMaxScoreChanged, "CmdMaxScoreChanged",
                                                net::OwnerRule::HostOnly, &PeerSettings::MaxScoreBody)
                                       .Command(MultiOnlineScript::kCmdModeLevelChanged, "CmdModeLevelChanged",
                                                net::OwnerRule::HostOnly, &PeerSettings::ModeLevelBody)
                                       .Build();
    return c;
}

void PeerSettings::SendModeLevel(int mode, int level) {
    // The casts fix the argument types to the two int32_t values ModeLevelBody takes, mode first.
    SendCommand(MultiOnlineScript::kCmdModeLevelChanged, int32_t(mode), int32_t(level));
}
void PeerSettings::SendMaxScore(int value) { SendCommand(MultiOnlineScript::kCmdMaxScoreChanged, int32_t(value)); }

namespace {

net::SessionSettings PeerSessionSettings(bool autoAdd) {
    // Built only to read its defaults, so scene names and player limits follow the game without
    // being copied here.
    LobbyManager defaults;
    net::SessionSettings s;
    s.lobby.lobbyScene = defaults.lobbyScene;
    s.lobby.playScene = defaults.playScene;
    s.lobby.minPlayers = defaults.minPlayers;
    s.lobby.maxPlayers = defaults.maxPlayers;
    s.lobby.maxPlayersPerConnection = defaults.maxPlayersPerConnection;
    s.lobby.lobbyPlayerTemplate = "LobbyPlayer";
    s.lobby.playPlayerTemplate = "GamePlayer";
    s.lobby.autoAddPlayer = autoAdd;
    return s;
}

} // namespace

Peer::Peer(net::MemoryNetwork& network, bool autoAdd) : session(PeerSessionSettings(autoAdd)), network_(network) {
    // The same order as the game's own session, so template numbers agree.
    session.Register(PeerSettings::Describe());
    session.RegisterTemplate(
        "LobbyPlayer", {&PeerRow::Describe()},
        [this] {
            // Each row sits on the heap, so the address given to the session stays valid when
            // rows_ grows. The peer remains the owner.
            rows_.push_back(std::make_unique<RowObject>());
            return &rows_.back()->object;
        },
        true);
    RegisterPlayClasses(session);
    settingsObject_.Add(settings);

    // A peer has no match screen to show: it goes back to the lobby when asked, never into a match.
    session.events.loadScene = [this](const std::string& scene) {
        // Every scene is logged, the match scene too, but only the lobby raises the flag that a
        // later Update acts on.
        log.push_back("scene " + scene);
        if (scene == session.Settings().lobby.lobbyScene) lobbyToLoad_ = true;
    };
    // Only queued here; Update erases the row whose object has this address, and an address that
    // belongs to no row is dropped.
    session.events.destroyObject = [this](net::NetObject& object) { doomed_.push_back(&object); };
    session.events.clientConnected = [this] { log.push_back("connected"); };
    session.events.clientDisconnected = [this] { log.push_back("disconnected"); };
    session.events.clientError = [this](const net::ClientErrorInfo&) { log.push_back("error"); };
    session.OnClientMessage<net::EmptyMessage>(LobbyManager::MsgKicked,
                                               [this](const net::EmptyMessage&) { log.push_back("kicked"); });
    // The settings object is a member known by its scene id, not made from a template, and it is
    // in place before the lobby is reported as loaded.
    session.AddSceneObject(MultiOnlineScript::kSceneId, settingsObject_);
    session.NotifySceneLoaded(LobbyManager().lobbyScene);
}

// The callbacks capture this, and session, declared first, is destroyed last, after the log and
// the rows. Emptying them keeps the session's own teardown from reaching members that are already
// gone.
Peer::~Peer() { session.events = {}; }

void Peer::Join(const std::string& address) { session.StartClient(network_.Connect(address)); }

void Peer::Host(const std::string& address) {
    session.StartServer(network_.Listen(address, session.Settings().lobby.maxPlayers + 1));
}

void Peer::Update(double now) {
    // Loaded a frame after it was asked for, as a device that builds the scene at the end of its frame.
    if (lobbyToLoad_) {
        // Lowered before the call, so a lobby request raised during it is kept for the next
        // Update.
        lobbyToLoad_ = false;
        session.NotifySceneLoaded(session.Settings().lobby.lobbyScene);
    }
    session.Update(now);
    // What the layer let go of is freed between frames, never under its feet.
    std::vector<net::NetObject*> doomed = std::move(doomed_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Anything queued
    // while rows are being destroyed waits for the next Update.
    doomed_.clear();
    for (net::NetObject* object : doomed)
        rows_.erase(
            std::remove_if(rows_.begin(), rows_.end(), [object](const auto& r) { return &r->object == object; }),
            rows_.end());
}

std::vector<PeerRow*> Peer::Rows() const {
    std::vector<PeerRow*> rows;
    // A row object exists from its creation by the template until Update frees it, so some may
    // have no network id; those are left out.
    for (const auto& r : rows_)
        if (r->object.NetId() != 0) rows.push_back(&r->row);
    // rows_ is in order of creation: rows made for slots 2, 0 and 1 come back as 0, 1, 2.
    std::sort(rows.begin(), rows.end(), [](PeerRow* a, PeerRow* b) { return a->Slot() < b->Slot(); });
    return rows;
}

// Gives the lowest slot this device has authority over, or nullptr while its row has not arrived,
// so a test must let time run before using the result.
PeerRow* Peer::OwnRow() const {
    for (PeerRow* r : Rows())
        if (r->HasAuthority()) return r;
    return nullptr;
}

PeerRow* Peer::RowInSlot(uint32_t slot) const {
    for (PeerRow* r : Rows())
        if (r->Slot() == slot) return r;
    return nullptr;
}

// Compares whole entries: "scene" does not find "scene MultiScene". The log is not emptied here,
// so an event from long ago still counts.
bool Peer::Has(const std::string& event) const { return std::find(log.begin(), log.end(), event) != log.end(); }

} // namespace kalova::testing

/*
 * Gives a device its networking role, as a server, a host (a server with its own client) or a
 * client, and forwards work to the half that is running. The catalog, settings, object maps and
 * message handlers sit in one shared state, to which both halves hold a reference, so they outlast
 * a stop and a new start. Engine-facing calls check the role first, then go to the server or
 * client half. Stops requested while work is in progress are only noted, and FinishStops carries
 * them out later.
 */
#include "net/Session.h"

#include <algorithm>

#include "engine/Log.h"
#include "net/MemoryTransport.h"
#include "net/NetBehaviour.h"
#include "net/NetworkClient.h"
#include "net/NetworkServer.h"
#include "net/ObjectState.h"
#include "net/detail/SessionState.h"

namespace net {

using detail::LinkOf;
namespace {

void Log(const std::string& line) { engine::Log::Write(line); }

// Both ends of a host's in-memory link use this name, one to listen and the other to connect.
constexpr const char* kLocalAddress = "host";

} // namespace

Session::Session(SessionSettings settings) : state_(std::make_unique<detail::SessionState>()) {
    state_->settings = std::move(settings);
}

SessionSettings& Session::Settings() { return state_->settings; }
const Catalog& Session::GetCatalog() const { return state_->catalog; }
const std::string& Session::LoadedScene() const { return state_->loadedScene; }

// The shared state holds a plain pointer to the client owned here, so the two are cleared
// together; otherwise that pointer would dangle.
void Session::ResetClient() {
    client_.reset();
    state_->localClient = nullptr;
}

Session::~Session() {
    ResetClient();
    server_.reset();
    // The objects are copied out first because Detach erases from the maps being walked. An object
    // in both maps is listed twice, and its second Detach finds nothing left to erase.
    std::vector<NetObject*> all;
    for (auto& [id, object] : state_->objects) all.push_back(object);
    for (auto& [id, object] : state_->sceneObjects) all.push_back(object);
    for (NetObject* object : all) state_->Detach(*object);
}

void Session::Register(const NetClass& cls) { state_->catalog.Register(cls); }

void Session::RegisterTemplate(const std::string& name, std::vector<const NetClass*> parts,
                               std::function<NetObject*()> factory, bool persistent) {
    state_->catalog.RegisterTemplate({name, std::move(parts), std::move(factory), persistent});
}

// ---------------------------------------------------------------- roles

void Session::StartServer(std::unique_ptr<Transport> listener) {
    // A device takes one role at a time, so either half being present refuses the start, and the
    // listener passed in is discarded.
    if (server_ || client_) {
        Log("StartServer ignored: this device is already networking");
        return;
    }
    server_ = std::make_unique<NetworkServer>(*this, *state_, std::move(listener), nullptr);
    // The scene may have been loaded before networking started, so the new server is told at once
    // instead of waiting for the next NotifySceneLoaded.
    server_->OnSceneLoaded();
}

void Session::StartHost(std::unique_ptr<Transport> listener) {
    if (server_ || client_) {
        Log("StartHost ignored: this device is already networking");
        return;
    }
    // The in-memory network is kept as a member because its two ends stay in use after this
    // method; StopHost releases it after both halves are gone.
    localNet_ = std::make_unique<MemoryNetwork>();
    auto serverEnd = localNet_->Listen(kLocalAddress, 1);
    auto clientEnd = localNet_->Connect(kLocalAddress);
    server_ = std::make_unique<NetworkServer>(*this, *state_, std::move(listener), std::move(serverEnd));
    client_ = std::make_unique<NetworkClient>(*this, *state_, std::move(clientEnd), true, now_);
    state_->localClient = client_.get();
    localClient_ = true;
    server_->OnSceneLoaded();
}

void Session::StartClient(std::unique_ptr<Transport> toServer) {
    if (server_ || client_) {
        Log("StartClient ignored: this device is already networking");
        return;
    }
    client_ = std::make_unique<NetworkClient>(*this, *state_, std::move(toServer), false, now_);
    localClient_ = false;
}

// Takes the session down in order: the host's own client, then the server, then the link between
// them. If the client has already gone, only the server and the link remain to be released.
void Session::StopHost() {
    if (depth_ > 0) {
        stopServer_ = true;
        return;
    }
    if (!server_) return;
    if (client_ && localClient_) {
        client_->Close();
        ResetClient();
    }
    server_.reset();
    localNet_.reset();
    localClient_ = false;
    // What the server made goes with it; scene objects stay, off the network.
    std::vector<NetObject*> objects;
    // Both branches below erase from this map, so the loop runs over a copy.
    for (auto& [id, object] : state_->objects) objects.push_back(object);
    for (NetObject* object : objects) {
        if (object->IsSceneObject()) {
            // The entry is erased while the link still holds its key; zeroing netId first would
            // leave a stale pointer in the map. The scene map and the session link are kept, so
            // the object still belongs to this session.
            state_->objects.erase(LinkOf(*object).netId);
            LinkOf(*object).netId = 0;
            LinkOf(*object).owner = 0;
            LinkOf(*object).authority = false;
            LinkOf(*object).shownLocally = false;
        } else {
            // Detached before the handler runs, so the handler receives an object with no session
            // and net id 0, which neither map points to.
            state_->Detach(*object);
            if (events.destroyObject) events.destroyObject(*object);
        }
    }
}

// On a host this ends only the local client: the server keeps running, and the in-memory network
// stays for its end of the link.
void Session::StopClient() {
    if (depth_ > 0) {
        stopClient_ = true;
        return;
    }
    if (!client_) return;
    client_->Close();
    ResetClient();
    localClient_ = false;
}

void Session::FinishStops() {
    if (stopServer_) {
        // Cleared before the call, because StopHost sets the flag again if it has to wait once
        // more; clearing it afterwards would lose that request.
        stopServer_ = false;
        StopHost();
    }
    if (stopClient_) {
        stopClient_ = false;
        StopClient();
    }
    // A client that closed by itself is released here, with no further Close call.
    if (client_ && client_->Closed()) {
        ResetClient();
        localClient_ = false;
    }
}

void Session::Update(double now) {
    // Kept so that a client started between two updates begins with the latest known time.
    now_ = now;
    {
        // The inner block limits how long Busy lives: it covers both updates and ends before the
        // method returns.
        Busy busy(*this);
        if (server_) server_->Update(now);
        if (client_) client_->Update(now);
    }
}

bool Session::IsServer() const { return server_ != nullptr; }
bool Session::IsClientActive() const { return client_ && client_->Active(); }
bool Session::IsClientConnecting() const { return client_ && client_->Connecting(); }
// Answers false once the client has been released, so the reason for a closed connection must be
// read before that.
bool Session::ClientClosedByHost() const { return client_ && client_->ClosedByHost(); }
ConnectionId Session::LocalConnection() const { return server_ ? server_->LocalConnection() : 0; }
ConnectionId Session::ClientConnectionId() const { return client_ ? client_->Id() : 0; }

// ---------------------------------------------------------------- scenes

void Session::AddSceneObject(uint32_t sceneId, NetObject& object) {
    Busy busy(*this);
    if (sceneId == 0) DeclarationError("scene object ids start at 1");
    if (LinkOf(object).session && LinkOf(object).session != this)
        DeclarationError("a scene object was added to two sessions");
    auto it = state_->sceneObjects.find(sceneId);
    // Adding the same object again under its id changes nothing, so the server does not adopt it
    // twice.
    if (it != state_->sceneObjects.end() && it->second == &object) return;
    if (it != state_->sceneObjects.end())
        state_->Detach(*it->second); // an object of the previous scene, on its way out
    // The link and the map entry are filled in before Adopt, so the server receives an object that
    // already knows its session and scene id.
    LinkOf(object).session = this;
    LinkOf(object).sceneId = sceneId;
    state_->sceneObjects[sceneId] = &object;
    if (server_) server_->Adopt(object);
}

void Session::NotifySceneLoaded(const std::string& scene) {
    Busy busy(*this);
    state_->loadedScene = scene;
    // An unexpected scene is logged but still accepted: the wait ends and both halves are told of
    // the scene that really loaded.
    if (!state_->pendingScene.empty() && state_->pendingScene != scene)
        Log("Scene " + scene + " loaded while the network waited for " + state_->pendingScene);
    state_->pendingScene.clear();
    if (server_) server_->OnSceneLoaded();
    if (client_) client_->OnSceneLoaded(scene);
}

void Session::ServerChangeScene(const std::string& scene) {
    Busy busy(*this);
    if (!server_) {
        Log("ServerChangeScene(" + scene + ") ignored: this device is not the server");
        return;
    }
    if (scene.empty()) return;
    server_->ChangeScene(scene);
}

void Session::ServerReturnToLobby() {
    Busy busy(*this);
    if (!server_) return;
    // Readiness is reset before the scene change is requested. With an empty lobby scene name the
    // reset still happens, but no change follows.
    server_->ResetReadiness();
    ServerChangeScene(state_->settings.lobby.lobbyScene);
}

// ---------------------------------------------------------------- objects

NetObject* Session::Find(uint32_t netId) const {
    auto it = state_->objects.find(netId);
    return it == state_->objects.end() ? nullptr : it->second;
}

NetObject* Session::ServerSpawn(const std::string& templateName, ConnectionId owner) {
    Busy busy(*this);
    if (!server_) {
        Log("ServerSpawn(" + templateName + ") ignored: this device is not the server");
        return nullptr;
    }
    int index = state_->catalog.TemplateIndex(templateName);
    // A missing server is logged and gives null, while an unknown template name counts as a
    // mistake in the program's declarations.
    if (index < 0) DeclarationError("no template is registered as " + templateName);
    return server_->Spawn(index, owner);
}

NetObject* Session::ServerSeatAway(const std::string& token, uint32_t slot,
                                   const std::function<void(LobbyPlayerBase&)>& fill) {
    Busy busy(*this);
    return server_ ? server_->SeatAway(token, slot, fill) : nullptr;
}

std::string Session::ServerTokenOf(const NetObject& object) const {
    return server_ && LinkOf(object).session == this ? server_->TokenOf(object) : std::string();
}

void Session::ServerDestroy(NetObject& object) {
    Busy busy(*this);
    if (server_ && LinkOf(object).session == this) server_->Destroy(object);
}

void Session::ServerSetOwner(NetObject& object, ConnectionId owner) {
    Busy busy(*this);
    if (server_ && LinkOf(object).session == this && LinkOf(object).netId != 0) server_->SetOwner(object, owner);
}

// The server is told before Detach, which zeroes the net id. The lookup makes sure the id still
// leads to this very object and not to another one.
void Session::Forget(NetObject& object) {
    if (server_ && LinkOf(object).netId != 0 && Find(LinkOf(object).netId) == &object) server_->OnForget(object);
    state_->Detach(object);
}

// Each entry is erased only if it still points to this object. Say a new object took scene id 7
// from an old one: the old link keeps sceneId 7, so detaching the old one again finds the new
// object under 7 and leaves it alone.
void detail::SessionState::Detach(NetObject& object) {
    ObjectLink& link = LinkOf(object);
    auto byId = objects.find(link.netId);
    if (byId != objects.end() && byId->second == &object) objects.erase(byId);
    auto byScene = sceneObjects.find(link.sceneId);
    if (byScene != sceneObjects.end() && byScene->second == &object) sceneObjects.erase(byScene);
    link.session = nullptr;
    link.netId = 0;
    link.authority = false;
    link.shownLocally = false;
}

// ---------------------------------------------------------------- calls and messages

void Session::SendCallFrom(NetBehaviour& part, const CallEntry& call, const std::vector<uint8_t>& args) {
    Busy busy(*this);
    if (call.kind == CallKind::Command) {
        // Commands need an active client even on the server, so a server without a local client
        // logs the call and drops it.
        if (!IsClientActive()) {
            Log("Command function " + call.name + " called on server.");
            return;
        }
        if (part.NetId() == 0) {
            Log("Command " + call.name + " on an object that is not on the network dropped");
            return;
        }
        // On the host every object is the server's own: the command runs at once.
        if (IsServer())
            server_->RunCommand(LocalConnection(), part, call, args);
        else
            client_->SendCommand(call, part.NetId(), args);
        return;
    }
    if (!IsServer()) {
        Log("RPC Function " + call.name + " called on client.");
        return;
    }
    if (part.NetId() == 0) {
        Log("RPC Function " + call.name + " on an object that is not on the network dropped");
        return;
    }
    server_->SendClientCall(part, call, args);
}

// False means either that there is no server or that the server could not send.
bool Session::ServerSend(ConnectionId to, uint16_t type, std::span<const uint8_t> payload) {
    return server_ && server_->Send(to, type, payload);
}

void Session::ServerDisconnect(ConnectionId connection) {
    if (server_) server_->Disconnect(connection);
}

bool Session::ClientSend(uint16_t type, std::span<const uint8_t> payload) {
    return client_ && client_->Send(type, payload);
}

void Session::SetClientHandler(uint16_t type, std::function<bool(Reader&)> handler) {
    // A later handler for the same type replaces the earlier one. Handlers can be set before any
    // role is started.
    state_->clientHandlers[type] = std::move(handler);
}

void Session::SetServerHandler(uint16_t type, std::function<bool(ConnectionId, Reader&)> handler) {
    state_->serverHandlers[type] = std::move(handler);
}

// ---------------------------------------------------------------- lobby

const LobbySettings& Session::Lobby() const {
    // A joined client uses the limits held by its client half once it is active; a host, a server
    // or a client still connecting uses its own settings. The answer changes with the role, so ask
    // again instead of keeping the reference.
    if (client_ && !server_ && client_->Active()) return client_->Limits();
    return state_->settings.lobby;
}

std::vector<LobbyPlayerBase*> Session::ServerSlots() const {
    return server_ ? server_->Slots() : std::vector<LobbyPlayerBase*>{};
}

uint32_t Session::ServerPlayerCount() const { return server_ ? server_->PlayerCount() : 0; }

uint32_t Session::ServerSetMaxPlayers(uint32_t players) {
    // The server may keep more slots than requested, since it drops only empty ones from the end.
    // With 8 slots and the sixth taken, a request for 4 leaves 6, and 6 becomes the limit.
    if (server_) players = server_->ResizeSlots(players);
    // Capped at 64 with or without a server, so a request for 100 on an idle device stores and
    // returns 64.
    state_->settings.lobby.maxPlayers = std::min(players, kMaxLobbySlots);
    return state_->settings.lobby.maxPlayers;
}

std::vector<ConnectionId> Session::ServerConnections() const {
    return server_ ? server_->Connections() : std::vector<ConnectionId>{};
}

std::vector<LobbyPlayerBase*> Session::LocalLobbyPlayers() const {
    return client_ ? client_->OwnLobbyPlayers() : std::vector<LobbyPlayerBase*>{};
}

bool Session::AddLocalPlayer() {
    Busy busy(*this);
    return client_ && client_->AddPlayer();
}

void Session::RequestReady(LobbyPlayerBase& player, bool ready) {
    Busy busy(*this);
    // A player with net id 0 is not on the network, so the request could not name it. A host's own
    // player also goes through the client half.
    if (!IsClientActive() || player.NetId() == 0) {
        Log("Readiness request without an active client dropped");
        return;
    }
    client_->RequestReady(player.NetId(), ready);
}

void Session::RequestRemovePlayer(LobbyPlayerBase& player) {
    Busy busy(*this);
    if (!IsClientActive() || player.NetId() == 0) {
        Log("Player removal without an active client dropped");
        return;
    }
    client_->RequestRemove(player.NetId());
}

} // namespace net

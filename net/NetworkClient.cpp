/*
 * Runs one device's connection to a host, from the hello to the close. Update polls the transport
 * and passes each frame to Dispatch, which accepts only a welcome or a refusal until the host has
 * let the device in, and afterwards spawns, states, owner changes, calls and scene changes. Each
 * scene entered is answered with SceneReady, at once or when the game reports it loaded. A local
 * client, the host's own, shares the object map with the server, so it ignores object messages and
 * learns of objects through OnLocalShow and OnLocalOwner.
 */
#include "net/NetworkClient.h"

#include "engine/Log.h"
#include "net/NetBehaviour.h"
#include "net/ObjectState.h"
#include "net/detail/SessionState.h"

#include <algorithm>

namespace net {

using detail::LinkOf;
namespace {

void Log(const std::string& line) { engine::Log::Write(line); }

} // namespace

NetworkClient::NetworkClient(Session& session, detail::SessionState& state, std::unique_ptr<Transport> transport,
                             bool local, double now)
    : session_(session), shared_(state), transport_(std::move(transport)), local_(local), now_(now) {
    // The device's own settings hold until the welcome replaces the player counts; the lobby scene
    // and the automatic first player stay as set here.
    limits_ = shared_.settings.lobby;
}

// Only the transport is told; no events are raised and no objects are detached, unlike in Close.
NetworkClient::~NetworkClient() {
    if (peerUp_ && transport_) {
        transport_->Disconnect(server_);
        transport_->Flush();
    }
}

// ---------------------------------------------------------------- traffic

void NetworkClient::Update(double now) {
    now_ = now;
    if (state_ == State::Closed) return;
    // The connect timeout counts from the first poll, not from construction.
    if (startedAt_ < 0) startedAt_ = now;
    events_.clear();
    transport_->Service(now, events_);
    // Handling an event can run game code, so the loop works on its own list rather than on the
    // member.
    std::vector<TransportEvent> events = std::move(events_);
    for (TransportEvent& e : events) {
        // An earlier event in the same batch may have closed the client; the rest are then
        // dropped.
        if (state_ == State::Closed) break;
        switch (e.kind) {
        case TransportEventKind::Connected: {
            peerUp_ = true;
            server_ = e.peer;
            HelloMessage hello = shared_.catalog.Signature();
            hello.token = shared_.settings.deviceToken;
            SendPacket(Encode(MessageType::Hello, hello));
            break;
        }
        case TransportEventKind::Disconnected:
            // Cleared first, so that Close and Fail below do not disconnect a peer that is already
            // gone.
            peerUp_ = false;
            if (state_ == State::Accepted) {
                // Set before Close, so the game can already read it when clientDisconnected is
                // raised.
                closedByHost_ = e.cause == DisconnectCause::Closed;
                Close();
            } else if (e.cause == DisconnectCause::TimedOut) {
                Fail(ClientError::TimedOut, RefuseReason::BadHello, "The host did not answer.");
            } else {
                Fail(ClientError::Closed, RefuseReason::BadHello, "The host closed the connection.");
            }
            break;
        case TransportEventKind::Received:
            if (auto frame = ParseFrame(e.data))
                Dispatch(*frame);
            else
                Garbage("a packet whose size word does not match its length");
            break;
        }
    }
    // Also covers a host that took the connection but never sent a welcome. With a timeout of 10
    // and a first poll at 100, the first poll at 110 or later gives up.
    if (state_ == State::Connecting && now - startedAt_ >= shared_.settings.connectTimeout)
        Fail(ClientError::TimedOut, RefuseReason::BadHello, "The host did not answer in time.");
    // Sends the replies made in this poll, and also the disconnect when Fail has just closed the
    // client, as Fail does not flush.
    if (transport_) transport_->Flush();
}

// An empty packet means the encoder refused a field. True means only that the transport took the
// packet, not that the host has received it.
bool NetworkClient::SendPacket(const std::optional<std::vector<uint8_t>>& packet) {
    if (!packet) {
        Log("A message to the host could not be written (a field too long or not valid text)");
        return false;
    }
    if (!peerUp_ || state_ == State::Closed) return false;
    if (transport_->Send(server_, *packet)) return true;
    Log("The transport refused a message to the host");
    return false;
}

bool NetworkClient::Send(uint16_t type, std::span<const uint8_t> payload) {
    // Types below the custom range belong to the layer and cannot be sent from here.
    if (!Active() || type < kFirstCustomMessageType) return false;
    MessageWriter w(type);
    w.Raw(payload);
    return SendPacket(w.Finish());
}

void NetworkClient::SendCommand(const CallEntry& call, uint32_t netId, const std::vector<uint8_t>& args) {
    MessageWriter w(MessageType::Command);
    CallHeader h{call.id, netId};
    h.Serialize(w);
    w.Raw(args);
    if (!SendPacket(w.Finish())) {
        Log("Command " + call.name + " could not be sent");
        return;
    }
    // A command is a player's action: send it now rather than at the next poll, a frame later.
    transport_->Flush();
}

// Counts damaged messages in a window that opens with the first one after the last window ran out.
// With a limit of 5, the sixth inside one window closes the connection; one that comes after the
// window starts again at 1. The host's own client only logs, since it must not leave itself.
void NetworkClient::Garbage(const std::string& why) {
    Log("Dropped a message from the host: " + why);
    if (local_) return;
    if (now_ - garbageSince_ > shared_.settings.garbageWindow) {
        garbageSince_ = now_;
        garbage_ = 0;
    }
    if (++garbage_ > shared_.settings.garbageLimit) {
        Log("The host keeps sending damaged messages; leaving it");
        Close();
    }
}

// Ends an attempt that was never accepted, so the game gets clientError and not
// clientDisconnected. The state changes before the event, which makes a nested Close or Fail from
// the handler do nothing.
void NetworkClient::Fail(ClientError error, RefuseReason reason, const std::string& text) {
    if (state_ == State::Closed) return;
    Log("Client error: " + text);
    state_ = State::Closed;
    if (peerUp_) transport_->Disconnect(server_);
    peerUp_ = false;
    if (session_.events.clientError) session_.events.clientError({error, reason, text});
}

void NetworkClient::Close() {
    if (state_ == State::Closed) return;
    // Remembered because the next line overwrites the state, and only an accepted client reports
    // clientDisconnected.
    bool accepted = state_ == State::Accepted;
    state_ = State::Closed;
    if (peerUp_) transport_->Disconnect(server_);
    if (transport_) transport_->Flush();
    peerUp_ = false;
    if (!local_) {
        // What the server made here goes with the connection; scene objects wait for the next one.
        std::vector<NetObject*> objects;
        // Copied first, since the loop below removes entries from the map it would otherwise be
        // walking.
        for (auto& [id, object] : shared_.objects) objects.push_back(object);
        for (NetObject* object : objects) {
            if (object->IsSceneObject()) {
                // The id is the map key, so the entry has to go before the id is reset. An id of 0
                // is what lets OnSpawn take this scene object again.
                shared_.objects.erase(LinkOf(*object).netId);
                LinkOf(*object).netId = 0;
                LinkOf(*object).authority = false;
            } else {
                shared_.Detach(*object);
                if (session_.events.destroyObject) session_.events.destroyObject(*object);
            }
        }
    }
    if (accepted && session_.events.clientDisconnected) session_.events.clientDisconnected();
}

void NetworkClient::Dispatch(const Frame& frame) {
    auto type = static_cast<MessageType>(frame.type);
    // Handled ahead of the state check because OnClientCall has its own answer for a client that
    // is not active.
    if (type == MessageType::ClientCall) {
        OnClientCall(frame.payload);
        return;
    }
    if (type == MessageType::Command) {
        CallHeader h;
        Reader r(frame.payload);
        auto target = h.Serialize(r) ? shared_.catalog.FindCall(CallKind::Command, h.callId) : std::nullopt;
        Log("Command " + (target ? target->call->name : "with unknown id") + " called on client.");
        Garbage("a command sent to a client");
        return;
    }
    if (state_ == State::Connecting) {
        if (type == MessageType::Welcome)
            OnWelcome(frame.payload);
        else if (type == MessageType::Refuse)
            OnRefuse(frame.payload);
        else
            Garbage("message type " + std::to_string(frame.type) + " before the welcome");
        return;
    }
    switch (type) {
    case MessageType::Spawn:
        // Leaves the switch for the unknown-type path below, where Garbage only logs for a local
        // client.
        if (local_) break;
        OnSpawn(frame.payload);
        return;
    case MessageType::State:
        if (local_) break;
        OnState(frame.payload);
        return;
    case MessageType::Destroy:
        if (local_) break;
        OnDestroy(frame.payload);
        return;
    case MessageType::Owner:
        if (local_) break;
        OnOwner(frame.payload);
        return;
    case MessageType::SceneChange: {
        SceneMessage m;
        if (!Decode(frame.payload, m)) {
            Garbage("unreadable scene change");
            return;
        }
        EnterScene(m.scene, true);
        return;
    }
    default: break;
    }
    auto handler = shared_.clientHandlers.find(frame.type);
    if (frame.type < kFirstCustomMessageType || handler == shared_.clientHandlers.end()) {
        Garbage("unknown message type " + std::to_string(frame.type));
        return;
    }
    Reader r(frame.payload);
    // A handler that leaves bytes unread counts as a failure too, though it has already run by
    // then.
    if (!handler->second(r) || !r.AtEnd()) Garbage("unreadable message of type " + std::to_string(frame.type));
}

// ---------------------------------------------------------------- joining

void NetworkClient::OnWelcome(std::span<const uint8_t> payload) {
    WelcomeMessage m;
    // The counts must fit together: with maxPlayers 4, minPlayers may be 0 to 4 and
    // maxPlayersPerConnection 1 to 4. Anything else ends the attempt before a value is stored.
    if (!Decode(payload, m) || m.scene.empty() || m.maxPlayers == 0 || m.maxPlayers > kMaxLobbySlots ||
        m.minPlayers > m.maxPlayers || m.maxPlayersPerConnection == 0 || m.maxPlayersPerConnection > m.maxPlayers) {
        Fail(ClientError::Refused, RefuseReason::BadHello, "The host's welcome could not be read.");
        return;
    }
    state_ = State::Accepted;
    connectionId_ = m.connection;
    limits_.minPlayers = m.minPlayers;
    limits_.maxPlayers = m.maxPlayers;
    limits_.maxPlayersPerConnection = m.maxPlayersPerConnection;
    if (session_.events.clientConnected) session_.events.clientConnected();
    // The clientConnected handler may have closed the client, so the state is checked again.
    if (state_ == State::Accepted) EnterScene(m.scene, false);
}

void NetworkClient::OnRefuse(std::span<const uint8_t> payload) {
    RefuseMessage m;
    if (!Decode(payload, m)) {
        Fail(ClientError::Refused, RefuseReason::BadHello, "The host refused this device.");
        return;
    }
    Fail(ClientError::Refused, static_cast<RefuseReason>(m.reason), m.text);
}

// ---------------------------------------------------------------- scenes

std::vector<LobbyPlayerBase*> NetworkClient::ShownLobbyPlayers() const {
    std::vector<LobbyPlayerBase*> players;
    for (auto& [id, object] : shared_.objects) {
        // On a host the map holds the server's objects, including those its own client has not
        // been shown yet.
        if (local_ && !LinkOf(*object).shownLocally) continue;
        for (NetBehaviour* part : object->Parts())
            if (LobbyPlayerBase* p = part->AsLobbyPlayer()) players.push_back(p);
    }
    return players;
}

// Leaves the current scene and either finishes at once, if the new one is already loaded, or waits
// for OnSceneLoaded. Until then scene_ is empty, which makes AddPlayer refuse and StartParts skip
// the lobby callback. The exit callbacks come before scene_ is cleared and before objects are
// detached; going from lobby to lobby does not raise them.
void NetworkClient::EnterScene(const std::string& scene, bool announce) {
    announce_ = announce;
    const std::string& lobby = limits_.lobbyScene;
    if (!scene_.empty() && scene_ == lobby && scene != lobby)
        for (LobbyPlayerBase* p : ShownLobbyPlayers()) p->OnClientExitLobby();
    scene_.clear();
    waitingScene_ = scene;
    // A load still under way makes the current scene unusable even if its name matches.
    bool loaded = shared_.loadedScene == scene && shared_.pendingScene.empty();
    if (local_) {
        // The server loads the scene for the whole process.
        if (loaded) SceneReady(scene);
        return;
    }
    std::vector<NetObject*> objects;
    for (auto& [id, object] : shared_.objects)
        if (!LinkOf(*object).persistent) objects.push_back(object);
    for (NetObject* object : objects) {
        // With no load to come, the scene's own objects stay and only lose their number, while
        // spawned ones are destroyed. If a load follows, all of them are just detached and
        // destroyObject is not raised.
        if (object->IsSceneObject() && loaded) {
            shared_.objects.erase(LinkOf(*object).netId); // the server numbers it anew
            LinkOf(*object).netId = 0;
            LinkOf(*object).authority = false;
        } else {
            shared_.Detach(*object);
            if (loaded && session_.events.destroyObject) session_.events.destroyObject(*object);
        }
    }
    if (loaded) {
        SceneReady(scene);
        return;
    }
    std::vector<NetObject*> sceneObjects;
    for (auto& [sceneId, object] : shared_.sceneObjects) sceneObjects.push_back(object);
    for (NetObject* object : sceneObjects) shared_.Detach(*object);
    // Set before the event, so code called from loadScene already sees the load as pending.
    shared_.pendingScene = scene;
    if (session_.events.loadScene) session_.events.loadScene(scene);
}

void NetworkClient::OnSceneLoaded(const std::string& scene) {
    // Ignores a load that has been overtaken: if the host moved on to B while A was loading, the
    // end of A changes nothing.
    if (state_ != State::Accepted || waitingScene_ != scene) return;
    SceneReady(scene);
}

void NetworkClient::SceneReady(const std::string& scene) {
    scene_ = scene;
    waitingScene_.clear();
    SendPacket(Encode(MessageType::SceneReady, SceneMessage{scene}));
    // The flag is cleared before the event because the handler may lead to another scene change.
    // The scene named in the welcome is not announced.
    if (announce_) {
        announce_ = false;
        if (session_.events.clientSceneChanged) session_.events.clientSceneChanged(scene);
    }
    // The second test catches a handler that has already moved the client to another scene.
    if (scene != limits_.lobbyScene || scene_ != scene) return;
    for (LobbyPlayerBase* p : ShownLobbyPlayers()) p->OnClientEnterLobby();
    // Adds a player only if this device has none and has asked for none, so coming back to the
    // lobby with a persistent player does not add a second.
    if (limits_.autoAddPlayer && !limits_.lobbyPlayerTemplate.empty() && OwnLobbyPlayers().empty() &&
        pendingControllers_.empty() && !AddPlayer())
        Log("This device's first player could not join the lobby");
}

// ---------------------------------------------------------------- objects

void NetworkClient::StartParts(NetObject& object) {
    // Every part gets OnStartClient before any part hears of the lobby or of authority. If no
    // scene is ready yet, SceneReady makes the lobby callback later.
    for (NetBehaviour* part : object.Parts()) part->OnStartClient();
    if (!scene_.empty() && scene_ == limits_.lobbyScene)
        for (NetBehaviour* part : object.Parts())
            if (LobbyPlayerBase* p = part->AsLobbyPlayer()) p->OnClientEnterLobby();
    if (LinkOf(object).authority) {
        for (NetBehaviour* part : object.Parts()) {
            // The arrival of the device's own player settles the AddPlayer request for that
            // controller number.
            if (LobbyPlayerBase* p = part->AsLobbyPlayer()) pendingControllers_.erase(p->Controller());
            part->OnStartAuthority();
        }
    }
}

void NetworkClient::OnLocalShow(NetObject& object) {
    LinkOf(object).shownLocally = true;
    // Owner 0 means no connection, so it must not match a connectionId_ that is still 0.
    LinkOf(object).authority = LinkOf(object).owner != 0 && LinkOf(object).owner == connectionId_;
    StartParts(object);
}

void NetworkClient::OnLocalOwner(NetObject& object, bool gained) {
    // Set first, so HasAuthority already gives the new answer inside the callbacks.
    LinkOf(object).authority = gained;
    for (NetBehaviour* part : object.Parts()) gained ? part->OnStartAuthority() : part->OnStopAuthority();
}

// Reads the whole state before touching or making an object, so a damaged spawn leaves nothing
// half built.
void NetworkClient::OnSpawn(std::span<const uint8_t> payload) {
    SpawnHeader h;
    Reader r(payload);
    if (!h.Serialize(r)) {
        Garbage("unreadable spawn");
        return;
    }
    if (session_.Find(h.netId)) {
        Garbage("spawn of object " + std::to_string(h.netId) + " it already has");
        return;
    }
    ObjectState::Pending values;
    NetObject* object = nullptr;
    if (h.source == static_cast<uint32_t>(SpawnSource::Scene)) {
        auto it = shared_.sceneObjects.find(h.sourceId);
        // A scene object that already has an id is in use, and a second spawn must not renumber
        // it.
        if (it == shared_.sceneObjects.end() || LinkOf(*it->second).netId != 0) {
            Garbage("spawn of unknown scene object " + std::to_string(h.sourceId));
            return;
        }
        if (!ObjectState::Parse(ObjectState::ClassesOf(*it->second), r, true, values)) {
            Garbage("unreadable state of scene object " + std::to_string(h.sourceId));
            return;
        }
        object = it->second;
    } else {
        const auto& templates = shared_.catalog.Templates();
        if (h.sourceId >= templates.size()) {
            Garbage("spawn from unknown template " + std::to_string(h.sourceId));
            return;
        }
        const TemplateEntry& t = templates[h.sourceId];
        if (!ObjectState::Parse(t.parts, r, true, values)) {
            Garbage("unreadable state of a new " + t.name);
            return;
        }
        object = t.factory();
        if (!object) {
            Log("The factory of template " + t.name + " made no object");
            return;
        }
        // Different parts here are a mistake in this program's own factory, not bad input, so it
        // stops instead of counting garbage.
        if (ObjectState::ClassesOf(*object) != t.parts)
            DeclarationError("the factory of template " + t.name + " made an object of other parts");
        LinkOf(*object).templateIndex = static_cast<int>(h.sourceId);
        LinkOf(*object).persistent = t.persistent;
        LinkOf(*object).session = &session_;
    }
    // Identity and values are in place before StartParts, so the callbacks can find the object by
    // id and read its first state.
    LinkOf(*object).netId = h.netId;
    LinkOf(*object).authority = h.owned;
    shared_.objects[h.netId] = object;
    ObjectState::Apply(*object, values, true);
    StartParts(*object);
}

void NetworkClient::OnState(std::span<const uint8_t> payload) {
    ObjectMessage head;
    Reader r(payload);
    if (!head.Serialize(r)) {
        Garbage("unreadable state");
        return;
    }
    NetObject* object = session_.Find(head.netId);
    // An unknown object is only logged and does not count towards the garbage limit; an unreadable
    // state does.
    if (!object) {
        Log("State of unknown object " + std::to_string(head.netId) + " dropped");
        return;
    }
    ObjectState::Pending values;
    if (!ObjectState::Parse(ObjectState::ClassesOf(*object), r, false, values)) {
        Garbage("unreadable state of object " + std::to_string(head.netId));
        return;
    }
    ObjectState::Apply(*object, values, false);
}

void NetworkClient::OnDestroy(std::span<const uint8_t> payload) {
    ObjectMessage m;
    if (!Decode(payload, m)) {
        Garbage("unreadable destroy");
        return;
    }
    NetObject* object = session_.Find(m.netId);
    if (!object) {
        Log("Destroy of unknown object " + std::to_string(m.netId) + " dropped");
        return;
    }
    // Detached before the event, so the object is already off the network when the game destroys
    // it.
    shared_.Detach(*object);
    if (session_.events.destroyObject) session_.events.destroyObject(*object);
}

void NetworkClient::OnOwner(std::span<const uint8_t> payload) {
    FlagMessage m;
    if (!Decode(payload, m)) {
        Garbage("unreadable owner change");
        return;
    }
    NetObject* object = session_.Find(m.netId);
    if (!object) {
        Log("Owner change of unknown object " + std::to_string(m.netId) + " dropped");
        return;
    }
    // A repeated message changes nothing, so the start and stop callbacks are not doubled.
    if (LinkOf(*object).authority != m.flag) OnLocalOwner(*object, m.flag);
}

// Finds the call by id first, then the object, then the first part of the class that declares it.
void NetworkClient::OnClientCall(std::span<const uint8_t> payload) {
    CallHeader h;
    Reader r(payload);
    if (!h.Serialize(r)) {
        Garbage("unreadable client call");
        return;
    }
    auto target = shared_.catalog.FindCall(CallKind::ClientCall, h.callId);
    if (!target) {
        Garbage("unknown client call id " + std::to_string(h.callId));
        return;
    }
    if (!Active()) {
        Log("RPC " + target->call->name + " called on server.");
        return;
    }
    NetObject* object = session_.Find(h.netId);
    if (!object || (local_ && !LinkOf(*object).shownLocally)) {
        Log("RPC " + target->call->name + " for unknown object " + std::to_string(h.netId) + " dropped");
        return;
    }
    for (NetBehaviour* part : object->Parts()) {
        if (!target->cls->Describes(*part)) continue;
        // The arguments can be read only once, so the search ends at this part whether or not the
        // body ran.
        if (!target->call->invoke(*part, r)) Garbage("unreadable arguments of " + target->call->name);
        return;
    }
    Garbage(target->call->name + " addressed to an object that is not a " + target->cls->Name());
}

// ---------------------------------------------------------------- lobby requests

std::vector<LobbyPlayerBase*> NetworkClient::OwnLobbyPlayers() const {
    std::vector<LobbyPlayerBase*> own;
    for (LobbyPlayerBase* p : ShownLobbyPlayers())
        if (p->HasAuthority()) own.push_back(p);
    return own;
}

bool NetworkClient::AddPlayer() {
    if (!Active() || scene_.empty() || scene_ != limits_.lobbyScene) return false;
    std::set<uint32_t> used = pendingControllers_;
    for (LobbyPlayerBase* p : OwnLobbyPlayers()) used.insert(p->Controller());
    // Takes the lowest number that is neither in use nor asked for: with 0 and 2 taken it is 1.
    // With 0 and 1 taken and a limit of 2 it reaches 2 and the request is refused.
    uint32_t controller = 0;
    while (used.count(controller)) ++controller;
    if (controller >= limits_.maxPlayersPerConnection) return false;
    // Held until the player appears, so a second call made before the host answers picks another
    // number.
    pendingControllers_.insert(controller);
    return SendPacket(Encode(MessageType::AddPlayer, AddPlayerMessage{controller}));
}

// Only asks the host; nothing changes on this device here.
void NetworkClient::RequestReady(uint32_t netId, bool ready) {
    SendPacket(Encode(MessageType::Ready, FlagMessage{netId, ready}));
}

void NetworkClient::RequestRemove(uint32_t netId) {
    SendPacket(Encode(MessageType::RemovePlayer, ObjectMessage{netId}));
}

} // namespace net

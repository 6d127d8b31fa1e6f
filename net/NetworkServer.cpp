/*
 * Runs the host's half of a session: it accepts connections, gives objects their network ids,
 * decides which client sees which object, sends changes and carries out the commands clients ask
 * for. Update drives it by polling the in-memory and the remote transport; Poll turns their events
 * into connection records and hands frames to Dispatch, which lets only a hello through until the
 * client is welcomed. A welcomed client reports its scene ready and is then shown the registered
 * objects, and from there SendDeltas keeps remote clients current. Ownership sits in each object's
 * link, where owner 0 means the server, and the slots point to the seated lobby players. Clients
 * that drop during a match leave their objects in the away list until they return or the rejoin
 * window ends.
 */
#include "net/NetworkServer.h"

#include "engine/Log.h"
#include "net/NetBehaviour.h"
#include "net/NetworkClient.h"
#include "net/ObjectState.h"
#include "net/detail/SessionState.h"

#include <algorithm>

namespace net {

using detail::LinkOf;
namespace {

void Log(const std::string& line) { engine::Log::Write(line); }

std::string Who(ConnectionId id) { return "connection " + std::to_string(id); }

} // namespace

NetworkServer::NetworkServer(Session& session, detail::SessionState& state, std::unique_ptr<Transport> remote,
                             std::unique_ptr<Transport> local)
    : session_(session), shared_(state), remote_(std::move(remote)), local_(std::move(local)) {
    // Slots exist only in lobby mode. Their number, not the lobby settings, is what later decides
    // whether the lobby is full, and ResizeSlots may change it.
    if (LobbyMode()) slots_.assign(std::min(session_.Lobby().maxPlayers, kMaxLobbySlots), nullptr);
}

NetworkServer::~NetworkServer() {
    // The flush follows the disconnects, so whatever they queued on the remote transport is pushed
    // out before it is destroyed.
    for (auto& [id, c] : connections_) c.transport->Disconnect(c.peer);
    if (remote_) remote_->Flush();
}

bool NetworkServer::LobbyMode() const { return !shared_.settings.lobby.lobbyPlayerTemplate.empty(); }

// The client must have reported the lobby as ready and the server must be in it with no change
// under way. Requests to add, remove or ready a player are refused otherwise.
bool NetworkServer::InLobbyScene(const Connection& c) const {
    const std::string& lobby = shared_.settings.lobby.lobbyScene;
    return c.readyScene == lobby && shared_.loadedScene == lobby && shared_.pendingScene.empty();
}

std::vector<ConnectionId> NetworkServer::Connections() const {
    std::vector<ConnectionId> ids;
    for (const auto& [id, c] : connections_)
        if (c.welcomed && !c.closing) ids.push_back(id);
    return ids;
}

uint32_t NetworkServer::PlayerCount() const {
    return static_cast<uint32_t>(std::count_if(slots_.begin(), slots_.end(), [](auto* p) { return p != nullptr; }));
}

uint32_t NetworkServer::ResizeSlots(uint32_t count) {
    // Only empty slots at the end are dropped, because removing a seated player's slot would shift
    // or lose it, so the result can exceed the request. With slots A, empty, B, empty and a count
    // of 2, the last slot goes, B stops the loop and 3 is returned.
    count = std::clamp(count, 1u, kMaxLobbySlots);
    while (slots_.size() > count && slots_.back() == nullptr) slots_.pop_back();
    if (slots_.size() < count) slots_.resize(count, nullptr);
    return static_cast<uint32_t>(slots_.size());
}

// ---------------------------------------------------------------- traffic

void NetworkServer::Update(double now) {
    // Kept in a member because Garbage, Park, SendClientCall and others need the time but are not
    // given it.
    now_ = now;
    if (local_) Poll(*local_, now);
    if (remote_) Poll(*remote_, now);
    for (auto& [id, c] : connections_) {
        // Disconnect only marks the record as closing and leaves it in the map, so it can be
        // called while this loop walks the connections.
        if (!c.welcomed && !c.closing && now - c.connectedAt >= shared_.settings.joinTimeout) {
            Log(Who(id) + " did not finish joining in time; closing it");
            Disconnect(id);
        }
    }
    // Runs after polling, so a device whose hello arrives in this very round takes its players
    // back before their time can run out.
    LetAwayGo(false);
    // SendClientCall and ChangeScene also send deltas and reset lastSend_, so the interval counts
    // from the latest of these sends.
    if (now - lastSend_ >= shared_.settings.sendInterval) {
        lastSend_ = now;
        SendDeltas();
    }
    if (remote_) remote_->Flush();
}

void NetworkServer::Poll(Transport& transport, double now) {
    events_.clear();
    transport.Service(now, events_);
    // The batch moves to a local, so the loop does not depend on the member while handlers and
    // game code run.
    std::vector<TransportEvent> events = std::move(events_);
    for (TransportEvent& e : events) {
        switch (e.kind) {
        case TransportEventKind::Connected: {
            Connection c;
            c.id = nextConnection_++;
            c.transport = &transport;
            c.peer = e.peer;
            c.local = &transport == local_.get();
            c.connectedAt = now;
            if (c.local) localConnection_ = c.id;
            connections_[c.id] = std::move(c);
            // Called once the newcomer is in the map, so it counts as joining too. With a
            // maxJoining of 3, the fourth unfinished connection closes the oldest.
            CloseOldestJoiningBeyondLimit();
            break;
        }
        case TransportEventKind::Disconnected:
            // This is where a record leaves the map. Disconnect on its own only stops traffic to
            // and from it.
            if (Connection* c = ByPeer(transport, e.peer)) OnClosed(c->id);
            break;
        case TransportEventKind::Received:
            // Once a connection is closing, the rest of its messages are skipped, even those in
            // the same batch as the one that caused the closing.
            if (Connection* c = ByPeer(transport, e.peer); c && !c->closing) {
                if (auto frame = ParseFrame(e.data))
                    Dispatch(*c, *frame);
                else
                    Garbage(*c, "a packet whose size word does not match its length");
            }
            break;
        }
    }
}

void NetworkServer::CloseOldestJoiningBeyondLimit() {
    Connection* oldest = nullptr;
    uint32_t joining = 0;
    for (auto& [id, c] : connections_) {
        // The host's own client, welcomed clients and those already closing do not count. One
        // closing per call is enough, since the check follows each new connection.
        if (c.welcomed || c.closing || c.local) continue;
        ++joining;
        if (!oldest || c.connectedAt < oldest->connectedAt) oldest = &c;
    }
    if (!oldest || joining <= shared_.settings.maxJoining) return;
    Log(Who(oldest->id) + " closed: too many connections are still joining");
    Disconnect(oldest->id);
}

NetworkServer::Connection* NetworkServer::ByPeer(Transport& transport, PeerId peer) {
    for (auto& [id, c] : connections_)
        if (c.transport == &transport && c.peer == peer) return &c;
    return nullptr;
}

NetworkServer::Connection* NetworkServer::ById(ConnectionId id) {
    auto it = connections_.find(id);
    return it == connections_.end() ? nullptr : &it->second;
}

void NetworkServer::Garbage(Connection& c, const std::string& why) {
    Log("Dropped a message from " + Who(c.id) + ": " + why);
    if (c.local) return; // the host's own client is this process
    // Counts in fixed windows: the first bad message later than garbageWindow after the window's
    // start opens a new one at zero. With a garbageLimit of 5, the sixth bad message within one
    // window closes the connection.
    if (now_ - c.garbageSince > shared_.settings.garbageWindow) {
        c.garbageSince = now_;
        c.garbage = 0;
    }
    if (++c.garbage > shared_.settings.garbageLimit) {
        Log(Who(c.id) + " keeps sending damaged messages; closing it");
        Disconnect(c.id);
    }
}

bool NetworkServer::SendPacket(Connection& c, const std::vector<uint8_t>& packet) {
    if (c.closing) return false;
    // True means only that the transport accepted the packet, not that it arrived.
    if (c.transport->Send(c.peer, packet)) return true;
    Log("The transport refused a message to " + Who(c.id));
    return false;
}

bool NetworkServer::Send(ConnectionId to, uint16_t type, std::span<const uint8_t> payload) {
    Connection* c = ById(to);
    // Types below kFirstCustomMessageType belong to the session itself, so game code cannot send
    // them through here.
    if (!c || !c->welcomed || type < kFirstCustomMessageType) return false;
    MessageWriter w(type);
    w.Raw(payload);
    auto packet = w.Finish();
    return packet && SendPacket(*c, *packet);
}

void NetworkServer::Disconnect(ConnectionId id) {
    Connection* c = ById(id);
    // A second call does nothing. The record stays, with its objects, until the transport reports
    // the disconnection and OnClosed cleans up.
    if (!c || c->closing) return;
    c->closing = true;
    c->transport->Disconnect(c->peer);
}

void NetworkServer::Dispatch(Connection& c, const Frame& frame) {
    // Until the welcome is sent, anything but a hello counts as garbage, so the handlers below can
    // rely on a welcomed connection.
    if (!c.welcomed) {
        if (frame.type == static_cast<uint16_t>(MessageType::Hello))
            OnHello(c, frame.payload);
        else
            Garbage(c, "message type " + std::to_string(frame.type) + " before its hello");
        return;
    }
    switch (static_cast<MessageType>(frame.type)) {
    case MessageType::Command: OnCommand(c, frame.payload); return;
    // Client calls travel only from server to client. The header is read just to name the call in
    // the log; the call is not run.
    case MessageType::ClientCall: {
        CallHeader h;
        Reader r(frame.payload);
        auto target = h.Serialize(r) ? shared_.catalog.FindCall(CallKind::ClientCall, h.callId) : std::nullopt;
        Log("RPC " + (target ? target->call->name : "with unknown id") + " called on server.");
        Garbage(c, "a client call sent to the server");
        return;
    }
    case MessageType::SceneReady: OnSceneReady(c, frame.payload); return;
    case MessageType::AddPlayer: OnAddPlayer(c, frame.payload); return;
    case MessageType::RemovePlayer: OnRemovePlayer(c, frame.payload); return;
    case MessageType::Ready: OnReady(c, frame.payload); return;
    default: break;
    }
    auto handler = shared_.serverHandlers.find(frame.type);
    if (frame.type < kFirstCustomMessageType || handler == shared_.serverHandlers.end()) {
        Garbage(c, "unknown message type " + std::to_string(frame.type));
        return;
    }
    Reader r(frame.payload);
    // A handler must both return true and consume the whole payload. The check comes after it has
    // run, so its effects stay even when the message is then counted as garbage.
    if (!handler->second(c.id, r) || !r.AtEnd()) Garbage(c, "unreadable message of type " + std::to_string(frame.type));
}

// ---------------------------------------------------------------- joining and leaving

std::string OtherProtocolText(uint32_t deviceProtocol) {
    // The lower number is the older build. If the host is at 5, a device at 3 is told to update
    // itself, while a device at 6 is told that the host needs the update.
    const std::string numbers =
        "(network protocol " + std::to_string(deviceProtocol) + ", the host " + std::to_string(kProtocolVersion) + ")";
    return deviceProtocol < kProtocolVersion ? "This device runs an older build " + numbers + ": update it."
                                             : "The host runs an older build " + numbers + ": update the host.";
}

void NetworkServer::OnHello(Connection& c, std::span<const uint8_t> payload) {
    HelloMessage hello;
    // The protocol number is read by itself first, since a hello from another protocol may not
    // decode with this build's layout. Such a device then learns which side to update instead of
    // only that its hello was unreadable. This needs the number to stay the first field.
    Reader version(payload);
    if (version.UInt(hello.protocol) && hello.protocol != kProtocolVersion) {
        Refuse(c, RefuseReason::OtherProtocol, OtherProtocolText(hello.protocol));
        return;
    }
    if (!Decode(payload, hello)) {
        Refuse(c, RefuseReason::BadHello, "The host could not read this device's hello.");
        return;
    }
    // An empty string means the catalogs agree; otherwise the text itself is sent as the reason.
    if (std::string difference = shared_.catalog.Compare(hello); !difference.empty()) {
        Refuse(c, RefuseReason::OtherBuild, difference);
        return;
    }
    const LobbySettings& lobby = shared_.settings.lobby;
    c.token = hello.token;
    // A returning device skips the checks for a started match and a full lobby, as its players
    // still hold their slots.
    bool returning = IsAwayOrConnected(hello.token, c);
    if (LobbyMode() && !c.local && !returning) {
        bool inLobby = shared_.loadedScene == lobby.lobbyScene && shared_.pendingScene.empty();
        if (!inLobby) {
            Refuse(c, RefuseReason::MatchStarted, "The match has already started.");
            return;
        }
        // Both counts matter. With 4 slots, two clients with two players each fill the lobby, and
        // so do four clients that have not asked for a player yet. The newcomer is not counted,
        // because it is not welcomed so far.
        if (PlayerCount() >= slots_.size() || Connections().size() >= slots_.size()) {
            Refuse(c, RefuseReason::Full, "The lobby is full.");
            return;
        }
    }
    WelcomeMessage welcome;
    welcome.connection = c.id;
    // During a scene change the client is sent straight to the coming scene rather than to the one
    // being left.
    welcome.scene = shared_.pendingScene.empty() ? shared_.loadedScene : shared_.pendingScene;
    welcome.minPlayers = lobby.minPlayers;
    welcome.maxPlayers = lobby.maxPlayers;
    welcome.maxPlayersPerConnection = lobby.maxPlayersPerConnection;
    auto packet = Encode(MessageType::Welcome, welcome);
    if (!packet || !SendPacket(c, *packet)) return;
    // Set only after the welcome was handed to the transport, so no spawn can precede it. If
    // sending fails, the connection stays unwelcomed and the join timeout closes it.
    c.welcomed = true;
    // Ownership is restored before the game hears of the connection, so its serverConnected
    // handler already finds the players back in place.
    if (returning) TakeBack(c);
    if (session_.events.serverConnected) session_.events.serverConnected(c.id);
}

bool NetworkServer::InPlayScene() const {
    return LobbyMode() && shared_.loadedScene == shared_.settings.lobby.playScene && shared_.pendingScene.empty();
}

bool NetworkServer::KeepsForRejoin(const Connection& c) const {
    // Only a remote client with a token, dropped in the play scene, has its objects kept. Without
    // a token it could not be recognised on return.
    return c.welcomed && !c.local && !c.token.empty() && shared_.settings.rejoinWindow > 0 && InPlayScene();
}

bool NetworkServer::IsAwayOrConnected(const std::string& token, const Connection& newcomer) const {
    if (token.empty() || shared_.settings.rejoinWindow <= 0 || !InPlayScene()) return false;
    for (const Away& a : away_)
        if (a.token == token) return true;
    // The newcomer already carries the same token at this point, so it is left out by address.
    for (const auto& [id, c] : connections_)
        if (&c != &newcomer && c.welcomed && !c.closing && c.token == token) return true;
    return false;
}

void NetworkServer::Park(Connection& c) {
    Away away{c.token, {}, now_};
    std::vector<LobbyPlayerBase*> players;
    for (auto& [netId, object] : shared_.objects) {
        // Clearing the owner is what saves these objects: OnClosed destroys or releases whatever
        // the connection still owns, and after this it owns nothing.
        if (LinkOf(*object).owner != c.id) continue;
        LinkOf(*object).owner = 0;
        away.netIds.push_back(netId);
        for (NetBehaviour* p : object->Parts())
            if (LobbyPlayerBase* player = p->AsLobbyPlayer()) players.push_back(player);
    }
    Log(Who(c.id) + " dropped during the match; its " + std::to_string(players.size()) + " player(s) wait for it");
    // A connection that owns nothing leaves no away record and raises no event. This also covers
    // an old connection already parked by TakeBack, for which OnClosed parks again later.
    if (away.netIds.empty()) return;
    away_.push_back(std::move(away));
    if (session_.events.serverPlayersAway) session_.events.serverPlayersAway(players, true);
}

void NetworkServer::TakeBack(Connection& c) {
    // The same device still connected (restarted before its old connection timed out): that one steps aside.
    for (auto& [id, other] : connections_) {
        if (&other == &c || !other.welcomed || other.closing || other.token != c.token) continue;
        // Parking first turns the old connection's objects into an away record, which the loop
        // below then hands to the new one like any other.
        Park(other);
        Disconnect(other.id);
    }
    std::vector<LobbyPlayerBase*> players;
    for (auto it = away_.begin(); it != away_.end();) {
        if (it->token != c.token) {
            ++it;
            continue;
        }
        for (uint32_t netId : it->netIds) {
            // The object may have been destroyed while its player was away.
            NetObject* object = session_.Find(netId);
            if (!object) continue;
            // Set directly, without an owner message: the new connection has not been shown
            // anything yet, and Show tells it about ownership in the spawn message.
            LinkOf(*object).owner = c.id;
            for (NetBehaviour* p : object->Parts())
                if (LobbyPlayerBase* player = p->AsLobbyPlayer()) players.push_back(player);
        }
        it = away_.erase(it);
    }
    Log(Who(c.id) + " came back and takes its " + std::to_string(players.size()) + " player(s) again");
    if (session_.events.serverPlayersAway) session_.events.serverPlayersAway(players, false);
}

void NetworkServer::LetAwayGo(bool all) {
    bool gone = false;
    for (auto it = away_.begin(); it != away_.end();) {
        // With a rejoinWindow of 30, a player away since 100 is kept at 129 and let go at 130.
        // ChangeScene passes true to end every wait at once.
        if (!all && now_ - it->since < shared_.settings.rejoinWindow) {
            ++it;
            continue;
        }
        // The record is removed before its objects are destroyed, so game code called from Destroy
        // no longer finds them listed as away.
        std::vector<uint32_t> netIds = std::move(it->netIds);
        it = away_.erase(it);
        // Objects that were destroyed or given a new owner in the meantime are left alone.
        for (uint32_t netId : netIds)
            if (NetObject* object = session_.Find(netId); object && LinkOf(*object).owner == 0) Destroy(*object);
        gone = true;
    }
    if (gone && session_.events.serverAwayPlayersGone) session_.events.serverAwayPlayersGone();
}

void NetworkServer::Refuse(Connection& c, RefuseReason reason, const std::string& text) {
    Log("Refused " + Who(c.id) + ": " + text);
    RefuseMessage m{static_cast<uint32_t>(reason), text};
    // The reason has to go out before Disconnect, because SendPacket rejects a closing connection.
    if (auto packet = Encode(MessageType::Refuse, m)) SendPacket(c, *packet);
    Disconnect(c.id);
}

void NetworkServer::OnClosed(ConnectionId id) {
    Connection* c = ById(id);
    if (!c) return;
    // Copied because the record is gone by the time the event is raised.
    bool welcomed = c->welcomed;
    // Must come before the objects are collected, or the players meant to wait for a rejoin would
    // be destroyed below.
    if (KeepsForRejoin(*c)) Park(*c);
    // Keeps the destroy messages that follow from being sent to the connection that just went.
    c->closing = true;
    // Its players leave with it; whatever else it controlled returns to the server.
    std::vector<NetObject*> owned;
    // Collected first, since destroying an object changes the map being walked.
    for (auto& [netId, object] : shared_.objects)
        if (LinkOf(*object).owner == id) owned.push_back(object);
    for (NetObject* object : owned) {
        if (object->IsSceneObject())
            LinkOf(*object).owner = 0;
        else
            Destroy(*object);
    }
    if (id == localConnection_) localConnection_ = 0;
    connections_.erase(id);
    if (welcomed && session_.events.serverDisconnected) session_.events.serverDisconnected(id);
}

// ---------------------------------------------------------------- objects

void NetworkServer::Register(NetObject& object) {
    // From here on the object can be found by its id and takes part in deltas. An id of 0 marks an
    // object that is not registered yet, which Adopt and OnSceneLoaded test.
    LinkOf(object).session = &session_;
    LinkOf(object).netId = nextNetId_++;
    shared_.objects[LinkOf(object).netId] = &object;
}

void NetworkServer::Adopt(NetObject& sceneObject) {
    if (LinkOf(sceneObject).netId == 0) Register(sceneObject);
    // During a scene change nothing is shown; clients get the object when they report the new
    // scene ready.
    if (shared_.pendingScene.empty()) ShowToReady(sceneObject);
}

NetObject* NetworkServer::Make(int templateIndex, ConnectionId owner) {
    const auto& templates = shared_.catalog.Templates();
    // A negative index, as from a template that was not found, gives null, so callers can pass a
    // lookup result straight in.
    if (templateIndex < 0 || static_cast<size_t>(templateIndex) >= templates.size()) return nullptr;
    const TemplateEntry& t = templates[static_cast<size_t>(templateIndex)];
    NetObject* object = t.factory();
    if (!object) {
        Log("The factory of template " + t.name + " made no object");
        return nullptr;
    }
    std::vector<const NetClass*> parts;
    for (NetBehaviour* p : object->Parts()) parts.push_back(&p->Class());
    // The classes must match the catalog entry in number and order, not just as a set.
    if (parts != t.parts) DeclarationError("the factory of template " + t.name + " made an object of other parts");
    LinkOf(*object).templateIndex = templateIndex;
    LinkOf(*object).persistent = t.persistent;
    // The object is not registered here. Callers can still seat it, fill it or discard it before
    // any client can see it.
    LinkOf(*object).owner = owner;
    return object;
}

NetObject* NetworkServer::Spawn(int templateIndex, ConnectionId owner) {
    NetObject* object = Make(templateIndex, owner);
    if (!object) return nullptr;
    Register(*object);
    if (shared_.pendingScene.empty()) ShowToReady(*object);
    return object;
}

void NetworkServer::Destroy(NetObject& object) {
    // Clients are told and the slot is freed while the object is still attached. The game gets it
    // last to dispose of it, so callers must not use the object afterwards.
    OnForget(object);
    shared_.Detach(object);
    if (session_.events.destroyObject) session_.events.destroyObject(object);
}

void NetworkServer::OnForget(NetObject& object) {
    FreeSlot(object);
    lastDelta_.erase(LinkOf(object).netId);
    ObjectMessage m{LinkOf(object).netId};
    auto packet = Encode(MessageType::Destroy, m);
    for (auto& [id, c] : connections_) {
        // Only clients that were shown the object are told, and the erase means a second call
        // sends nothing. The host's own client loses its entry but gets no message.
        if (!c.shown.erase(LinkOf(object).netId) || c.local) continue;
        if (packet) SendPacket(c, *packet);
    }
}

void NetworkServer::FreeSlot(NetObject& object) {
    // The slot is emptied in place, so the other players keep their slot numbers.
    for (auto& slot : slots_)
        for (NetBehaviour* p : object.Parts())
            if (slot && slot == p->AsLobbyPlayer()) slot = nullptr;
}

void NetworkServer::SetOwner(NetObject& object, ConnectionId owner) {
    ConnectionId previous = LinkOf(object).owner;
    if (previous == owner) return;
    LinkOf(object).owner = owner;
    // Both the old and the new owner are told. A client not yet shown the object is skipped, as
    // its spawn message will carry the ownership.
    for (ConnectionId id : {previous, owner}) {
        Connection* c = ById(id);
        if (!c || !c->shown.count(LinkOf(object).netId)) continue;
        bool gained = id == owner;
        if (c->local) {
            if (shared_.localClient) shared_.localClient->OnLocalOwner(object, gained);
            continue;
        }
        if (auto packet = Encode(MessageType::Owner, FlagMessage{LinkOf(object).netId, gained}))
            SendPacket(*c, *packet);
    }
}

void NetworkServer::Show(Connection& c, NetObject& object) {
    // The insert comes last in the condition, so an id is recorded only for a connection that can
    // receive it, and an object already shown is not spawned again.
    if (!c.welcomed || c.closing || !c.shown.insert(LinkOf(object).netId).second) return;
    if (c.local) {
        if (shared_.localClient) shared_.localClient->OnLocalShow(object);
        return;
    }
    MessageWriter w(MessageType::Spawn);
    SpawnHeader h;
    h.netId = LinkOf(object).netId;
    h.source = static_cast<uint32_t>(object.IsSceneObject() ? SpawnSource::Scene : SpawnSource::Template);
    // A scene object is named by its sceneId, a spawned one by its template index; the source
    // field tells the client which of the two it got.
    h.sourceId = object.IsSceneObject() ? LinkOf(object).sceneId : static_cast<uint32_t>(LinkOf(object).templateIndex);
    h.owned = LinkOf(object).owner == c.id;
    h.Serialize(w);
    bool changed = false;
    if (!ObjectState::Write(object, w, true, changed)) {
        Log("Cannot send object " + std::to_string(LinkOf(object).netId) + ": a value may not travel");
        return;
    }
    if (auto packet = w.Finish()) SendPacket(c, *packet);
}

void NetworkServer::ShowToReady(NetObject& object) {
    // The empty test matters while no scene is loaded, when an unready client's empty name would
    // equal the server's.
    for (auto& [id, c] : connections_)
        if (!c.readyScene.empty() && c.readyScene == shared_.loadedScene) Show(c, object);
}

void NetworkServer::SendDeltas() {
    std::vector<NetObject*> objects;
    for (auto& [id, object] : shared_.objects) objects.push_back(object);
    for (NetObject* object : objects) {
        MessageWriter w(MessageType::State);
        ObjectMessage head{LinkOf(*object).netId};
        head.Serialize(w);
        bool changed = false;
        bool ok = ObjectState::Write(*object, w, false, changed);
        bool dirty = false;
        // The dirty state is noted before it is cleared, for the comparison below. Clearing
        // happens whatever Write returned, so a change belongs to one round only.
        for (NetBehaviour* p : object->Parts()) {
            dirty = dirty || p->DirtyMask() != 0;
            p->ClearDirty();
        }
        if (!ok) {
            Log("Cannot send the changes of object " + std::to_string(LinkOf(*object).netId) +
                ": a value may not travel");
            continue;
        }
        if (!changed) continue;
        auto packet = w.Finish();
        if (!packet) continue;
        // A lobby player counts as changed every round; the very delta it sent last
        // time, with no field changed since, tells every client nothing new.
        std::vector<uint8_t>& last = lastDelta_[LinkOf(*object).netId];
        // A dirty object is sent even if its bytes match the last delta.
        if (!dirty && last == *packet) continue;
        last = *packet;
        for (auto& [id, c] : connections_)
            if (!c.local && c.shown.count(LinkOf(*object).netId)) SendPacket(c, *packet);
    }
}

// ---------------------------------------------------------------- calls

void NetworkServer::OnCommand(Connection& c, std::span<const uint8_t> payload) {
    CallHeader h;
    Reader r(payload);
    if (!h.Serialize(r)) {
        Garbage(c, "unreadable command");
        return;
    }
    auto target = shared_.catalog.FindCall(CallKind::Command, h.callId);
    if (!target) {
        Garbage(c, "unknown command id " + std::to_string(h.callId));
        return;
    }
    NetObject* object = session_.Find(h.netId);
    // Not counted as garbage, since the object may have been destroyed while the command was on
    // its way.
    if (!object || !c.shown.count(h.netId)) {
        Log("Command " + target->call->name + " from " + Who(c.id) + " for unknown object " + std::to_string(h.netId) +
            " dropped");
        return;
    }
    for (NetBehaviour* part : object->Parts()) {
        if (!target->cls->Describes(*part)) continue;
        RunCommand(c.id, *part, *target->call, r.Rest());
        return;
    }
    Garbage(c, target->call->name + " addressed to an object that is not a " + target->cls->Name());
}

void NetworkServer::RunCommand(ConnectionId sender, NetBehaviour& part, const CallEntry& call,
                               std::span<const uint8_t> args) {
    const NetObject& object = *part.Object();
    bool allowed = false;
    switch (call.rule) {
    // The test for sender 0 is needed because unowned objects have owner 0, and localConnection_
    // is 0 when there is no local client.
    case OwnerRule::ObjectOwner: allowed = sender != 0 && LinkOf(object).owner == sender; break;
    case OwnerRule::HostOnly: allowed = sender != 0 && sender == localConnection_; break;
    case OwnerRule::NoClient: allowed = false; break;
    }
    Connection* c = ById(sender);
    if (!allowed) {
        Log("Command " + call.name + " from " + Who(sender) + " refused: it may not run it on object " +
            std::to_string(LinkOf(object).netId));
        if (c) Garbage(*c, "a command it may not send");
        return;
    }
    Reader r(args);
    // The arguments are read only after the permission check, by the call's own invoke, which
    // reports false when they do not fit.
    if (!call.invoke(part, r) && c) Garbage(*c, "unreadable arguments of " + call.name);
}

void NetworkServer::SendClientCall(NetBehaviour& part, const CallEntry& call, const std::vector<uint8_t>& args) {
    // Changes made before the call reach the clients before it, as they happened.
    SendDeltas();
    lastSend_ = now_;
    MessageWriter w(MessageType::ClientCall);
    CallHeader h{call.id, part.NetId()};
    h.Serialize(w);
    w.Raw(args);
    auto packet = w.Finish();
    if (!packet) {
        Log("Client call " + call.name + " is too large to send");
        return;
    }
    // Unlike deltas, calls also go to the host's own client through its in-memory transport.
    for (auto& [id, c] : connections_)
        if (c.shown.count(h.netId)) SendPacket(c, *packet);
}

// ---------------------------------------------------------------- scenes

void NetworkServer::ChangeScene(const std::string& scene) {
    // Away players do not follow a match that ends: their devices missed it.
    LetAwayGo(true);
    // The entries refer to the match being left; a new match needs new play objects.
    playObjectOf_.clear();
    // The last changes go out while the objects are still attached and shown.
    SendDeltas();
    lastSend_ = now_;
    std::vector<NetObject*> sceneBound;
    for (auto& [id, object] : shared_.objects)
        if (!LinkOf(*object).persistent) sceneBound.push_back(object);
    for (NetObject* object : sceneBound) {
        // Dropping the ids here means no separate destroy messages are sent for these objects.
        // Persistent ones stay marked as shown and are not spawned again.
        for (auto& [id, c] : connections_) c.shown.erase(LinkOf(*object).netId);
        shared_.Detach(*object);
    }
    std::vector<NetObject*> leftovers;
    for (auto& [sceneId, object] : shared_.sceneObjects) leftovers.push_back(object);
    for (NetObject* object : leftovers) shared_.Detach(*object);
    // While this is set, nothing new is shown and scene reports are ignored.
    shared_.pendingScene = scene;
    auto packet = Encode(MessageType::SceneChange, SceneMessage{scene});
    for (auto& [id, c] : connections_) {
        c.readyScene.clear();
        if (c.welcomed && packet) SendPacket(c, *packet);
    }
    // The loader is called last, so even a load that finishes at once finds the pending scene set
    // and the clients told.
    if (session_.events.loadScene) session_.events.loadScene(scene);
}

void NetworkServer::OnSceneLoaded() {
    std::vector<NetObject*> fresh;
    for (auto& [sceneId, object] : shared_.sceneObjects)
        if (LinkOf(*object).netId == 0) fresh.push_back(object);
    // Only ids are given here. The objects reach each client when it reports the scene ready.
    for (NetObject* object : fresh) Register(*object);
}

void NetworkServer::OnSceneReady(Connection& c, std::span<const uint8_t> payload) {
    SceneMessage m;
    if (!Decode(payload, m)) {
        Garbage(c, "unreadable scene report");
        return;
    }
    // Reports for a scene already left, during a change or repeated are normal timing, so they are
    // ignored and not counted as garbage.
    if (m.scene != shared_.loadedScene || !shared_.pendingScene.empty() || c.readyScene == m.scene) return;
    c.readyScene = m.scene;
    // The ids are copied and looked up one by one, because showing an object to the host's client
    // may run code that changes the map.
    std::vector<uint32_t> ids;
    for (auto& [id, object] : shared_.objects) ids.push_back(id);
    for (uint32_t id : ids)
        if (NetObject* object = session_.Find(id)) Show(c, *object);
    if (LobbyMode() && m.scene == shared_.settings.lobby.playScene) {
        for (LobbyPlayerBase* player : std::vector<LobbyPlayerBase*>(slots_)) {
            if (!player || !player->Object() || LinkOf(*player->Object()).owner != c.id) continue;
            // A device back from a drop finds its play object kept, points and all.
            auto kept = playObjectOf_.find(player->NetId());
            if (kept != playObjectOf_.end() && session_.Find(kept->second)) continue;
            MakePlayObject(c.id, *player);
        }
    }
}

NetObject* NetworkServer::MakePlayObject(ConnectionId owner, LobbyPlayerBase& player) {
    int index = shared_.catalog.TemplateIndex(shared_.settings.lobby.playPlayerTemplate);
    if (index < 0) return nullptr;
    NetObject* object = Make(index, owner);
    if (!object) return nullptr;
    auto& hook = session_.events.serverSceneLoadedForPlayer;
    // The hook runs before registration, so what it sets is already in the first spawn message. If
    // it returns false, the object is handed back for disposal without any client having seen it.
    if (hook && !hook(player, *object)) {
        if (session_.events.destroyObject) session_.events.destroyObject(*object);
        return nullptr;
    }
    Register(*object);
    // Keyed by the lobby player's id, which stays the same through a drop and return; OnSceneReady
    // uses it to avoid making a second play object.
    playObjectOf_[player.NetId()] = LinkOf(*object).netId;
    ShowToReady(*object);
    return object;
}

NetObject* NetworkServer::SeatAway(const std::string& token, uint32_t slot,
                                   const std::function<void(LobbyPlayerBase&)>& fill) {
    // Seats a player for a device that is not connected, as if it had dropped just now. Outside
    // the play scene or without a rejoin window nobody could claim it, so null is returned.
    if (token.empty() || !InPlayScene() || shared_.settings.rejoinWindow <= 0) return nullptr;
    // A slot taken since (the host's own player may sit elsewhere now): the first free one.
    if (slot >= slots_.size() || slots_[slot])
        slot = static_cast<uint32_t>(std::find(slots_.begin(), slots_.end(), nullptr) - slots_.begin());
    if (slot >= slots_.size()) return nullptr;
    NetObject* row = Make(shared_.catalog.TemplateIndex(shared_.settings.lobby.lobbyPlayerTemplate), 0);
    if (!row) return nullptr;
    LobbyPlayerBase* player = nullptr;
    for (NetBehaviour* p : row->Parts())
        if (!player) player = p->AsLobbyPlayer();
    if (!player) DeclarationError("the lobby player template has no lobby player part");
    detail::Seat(*player, slot, 0);
    slots_[slot] = player;
    // Filled before registration, so the first spawn message carries these values.
    fill(*player);
    Register(*row);
    ShowToReady(*row);
    // Away before its play object is made, so the game's hook already finds whose player it is.
    away_.push_back(Away{token, {LinkOf(*row).netId}, now_});
    NetObject* play = MakePlayObject(0, *player);
    // The play object joins the same away record, so both are handed over on return or let go
    // together.
    if (play) away_.back().netIds.push_back(LinkOf(*play).netId);
    if (session_.events.serverPlayersAway) session_.events.serverPlayersAway({player}, true);
    return play;
}

std::string NetworkServer::TokenOf(const NetObject& object) const {
    const uint32_t netId = LinkOf(object).netId;
    // An owned object takes the token of its owner's connection, an unowned one that of the away
    // record listing it. Objects of the server itself give an empty string.
    if (ConnectionId owner = LinkOf(object).owner; owner != 0) {
        auto c = connections_.find(owner);
        return c == connections_.end() ? std::string() : c->second.token;
    }
    for (const Away& a : away_)
        if (std::find(a.netIds.begin(), a.netIds.end(), netId) != a.netIds.end()) return a.token;
    return {};
}

// ---------------------------------------------------------------- lobby

void NetworkServer::ResetReadiness() {
    for (LobbyPlayerBase* player : slots_)
        if (player) detail::SetReadyOnServer(*player, false);
}

void NetworkServer::OnAddPlayer(Connection& c, std::span<const uint8_t> payload) {
    AddPlayerMessage m;
    if (!LobbyMode() || !Decode(payload, m)) {
        Garbage(c, "unreadable or unexpected request for a player");
        return;
    }
    const LobbySettings& lobby = shared_.settings.lobby;
    if (!InLobbyScene(c)) {
        Log("Player request from " + Who(c.id) + " outside the lobby ignored");
        return;
    }
    // Controllers count from 0, so a limit of 2 allows 0 and 1.
    if (m.controller >= lobby.maxPlayersPerConnection) {
        Log("Player request from " + Who(c.id) + " beyond the players a connection may have ignored");
        return;
    }
    // A repeated request for a controller that already has a player changes nothing.
    for (LobbyPlayerBase* p : slots_)
        if (p && p->Object() && LinkOf(*p->Object()).owner == c.id && p->Controller() == m.controller) return;
    auto freeSlot = std::find(slots_.begin(), slots_.end(), nullptr);
    if (freeSlot == slots_.end()) {
        Log("Player request from " + Who(c.id) + " ignored: every lobby slot is taken");
        return;
    }
    NetObject* object = Make(shared_.catalog.TemplateIndex(lobby.lobbyPlayerTemplate), c.id);
    if (!object) return;
    LobbyPlayerBase* player = nullptr;
    for (NetBehaviour* p : object->Parts())
        if (!player) player = p->AsLobbyPlayer();
    if (!player)
        DeclarationError("the lobby player template " + lobby.lobbyPlayerTemplate + " has no lobby player part");
    detail::Seat(*player, static_cast<uint32_t>(freeSlot - slots_.begin()), m.controller);
    *freeSlot = player;
    Register(*object);
    // The game gets the player before clients are shown it, so changes made in the handler are
    // part of the spawn.
    if (session_.events.serverLobbyPlayerCreated) session_.events.serverLobbyPlayerCreated(c.id, *player);
    if (session_.Find(object->NetId()) == object) ShowToReady(*object);
}

LobbyPlayerBase* NetworkServer::OwnLobbyPlayer(Connection& c, std::span<const uint8_t> payload, const char* what,
                                               bool* flag) {
    uint32_t netId = 0;
    bool ok;
    // The flag pointer also selects the message layout: readiness carries a flag, removal only an
    // id.
    if (flag) {
        FlagMessage m;
        ok = Decode(payload, m);
        netId = m.netId;
        *flag = m.flag;
    } else {
        ObjectMessage m;
        ok = Decode(payload, m);
        netId = m.netId;
    }
    if (!LobbyMode() || !ok) {
        Garbage(c, std::string("unreadable or unexpected ") + what);
        return nullptr;
    }
    NetObject* object = session_.Find(netId);
    LobbyPlayerBase* player = nullptr;
    if (object)
        for (NetBehaviour* p : object->Parts())
            if (!player) player = p->AsLobbyPlayer();
    if (!player || LinkOf(*object).owner != c.id) {
        Log(std::string("Refused ") + what + " from " + Who(c.id) + " for object " + std::to_string(netId) +
            ": not its lobby player");
        Garbage(c, std::string("a ") + what + " for a player it does not control");
        return nullptr;
    }
    // A valid request that arrives outside the lobby is dropped quietly, without counting as
    // garbage.
    if (!InLobbyScene(c)) return nullptr;
    return player;
}

void NetworkServer::OnRemovePlayer(Connection& c, std::span<const uint8_t> payload) {
    LobbyPlayerBase* player = OwnLobbyPlayer(c, payload, "player removal", nullptr);
    if (!player) return;
    // Destroy also frees the slot. The player no longer exists when the event is raised, so only
    // the connection id is passed.
    Destroy(*player->Object());
    if (session_.events.serverLobbyPlayerRemoved) session_.events.serverLobbyPlayerRemoved(c.id);
}

void NetworkServer::OnReady(Connection& c, std::span<const uint8_t> payload) {
    bool ready = false;
    LobbyPlayerBase* player = OwnLobbyPlayer(c, payload, "readiness", &ready);
    if (!player) return;
    detail::SetReadyOnServer(*player, ready);
    uint32_t count = PlayerCount();
    // Empty slots count as ready, so the minimum has to be checked separately. With A and B ready
    // in four slots and minPlayers of 2, the event fires; with A alone it does not. Withdrawing
    // readiness cannot fire it.
    bool allReady = std::all_of(slots_.begin(), slots_.end(), [](auto* p) { return !p || p->ReadyToBegin(); });
    if (ready && allReady && count >= shared_.settings.lobby.minPlayers && session_.events.serverPlayersReady)
        session_.events.serverPlayersReady();
}

} // namespace net

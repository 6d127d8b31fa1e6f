#pragma once
// One device's networking: the server, its client, or both at once (the
// host, whose own client talks to its server over an in-memory connection,
// so client calls reach the host the way they reach everyone). It keeps the
// networked objects of the device, follows the server through its scenes and
// runs the lobby: slots, readiness, the change of every peer to the play
// scene and back, and the per-player play object.
//
// Everything is polled: call Update(now) once a frame with the game's wall
// time in seconds. Events arrive as callbacks from inside Update and from the
// calls that cause them; none comes from another thread.
#include "net/Catalog.h"
#include "net/LobbyPlayerBase.h"
#include "net/Message.h"
#include "net/NetObject.h"
#include "net/Transport.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace net {

class NetworkServer;
class NetworkClient;
class MemoryNetwork;
namespace detail {
struct SessionState;
}

struct LobbySettings {
    std::string lobbyScene; // where players gather and get ready
    std::string playScene;  // where the match is played
    uint32_t minPlayers = 1;
    uint32_t maxPlayers = 4; // lobby slots
    uint32_t maxPlayersPerConnection = 1;
    std::string lobbyPlayerTemplate; // empty: no lobby, a plain server
    std::string playPlayerTemplate;  // the per-player play object, made when its player has the play scene
    bool autoAddPlayer = true;       // a client's first player joins as soon as it has the lobby scene
};

struct SessionSettings {
    double sendInterval = 0.1;   // seconds between two rounds of deltas
    double connectTimeout = 5.0; // a client not accepted by then gives up
    double joinTimeout = 5.0;    // a connection that has not said hello by then is closed
    // Connections that have not said hello yet hold no player slot; past this
    // many the oldest of them is closed, so half-open peers never lock the door.
    uint32_t maxJoining = 32;
    // Who this device is across connections (kept by the game, never its address); empty for nobody in particular.
    std::string deviceToken;
    // On a server: how long the players of a device that dropped during the play
    // scene wait, away, for a device with the same token; 0 lets them go at once.
    double rejoinWindow = 0;
    uint32_t garbageLimit = 10; // damaged messages a connection may send within garbageWindow
    double garbageWindow = 10.0;
    LobbySettings lobby;
};

// The connections a listener must make room for: every player beside the
// host's own, the ones still joining, and a few spare so a device arriving
// while joiners are being closed finds a free one at once.
inline size_t ListenerPeerSlots(uint32_t players, const SessionSettings& settings) {
    constexpr size_t kSpare = 8;
    return size_t(players) + settings.maxJoining + kSpare;
}

enum class ClientError : uint8_t {
    TimedOut, // nobody answered in time, or the connection went silent before it was accepted
    Refused,  // the host turned this device away (see the reason and text)
    Closed,   // the host closed the connection before accepting it
};

struct ClientErrorInfo {
    ClientError error = ClientError::TimedOut;
    RefuseReason reason = RefuseReason::BadHello; // for Refused
    std::string text;                             // in English, for the log or a dialog
};

struct SessionEvents {
    // The layer asks the game to load a scene; the game reports the end of it
    // through NotifySceneLoaded.
    std::function<void(const std::string& scene)> loadScene;
    // A spawned object is gone from the network; the game destroys it.
    std::function<void(NetObject& object)> destroyObject;

    std::function<void()> clientConnected;    // accepted by the server
    std::function<void()> clientDisconnected; // after being accepted
    std::function<void(const ClientErrorInfo&)> clientError;
    std::function<void(const std::string& scene)> clientSceneChanged; // after a scene change the server asked for

    std::function<void(ConnectionId)> serverConnected;    // a peer was accepted
    std::function<void(ConnectionId)> serverDisconnected; // an accepted peer left; its players are gone
    std::function<void(ConnectionId, LobbyPlayerBase&)> serverLobbyPlayerCreated; // before it is shown
    std::function<void(ConnectionId)> serverLobbyPlayerRemoved;
    std::function<void()> serverPlayersReady; // every occupied slot is ready, and enough of them
    // A device dropped in the play scene and its players wait for it (away true), or it came back (false).
    std::function<void(const std::vector<LobbyPlayerBase*>&, bool away)> serverPlayersAway;
    // Players whose device did not come back within the rejoin window are gone.
    std::function<void()> serverAwayPlayersGone;
    // The play scene has loaded for a player: fill its play object. False discards the object.
    std::function<bool(LobbyPlayerBase& lobbyPlayer, NetObject& playObject)> serverSceneLoadedForPlayer;
};

class Session {
public:
    explicit Session(SessionSettings settings = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SessionSettings& Settings();
    SessionEvents events;

    // ---- what this build networks (before starting)
    void Register(const NetClass& cls);
    void RegisterTemplate(const std::string& name, std::vector<const NetClass*> parts,
                          std::function<NetObject*()> factory, bool persistent = false);
    const Catalog& GetCatalog() const;

    // ---- roles
    // A server alone; the transport listens for remote peers.
    void StartServer(std::unique_ptr<Transport> listener);
    // A server and this device's own client. The listener may be null (no remote peers).
    void StartHost(std::unique_ptr<Transport> listener);
    void StartClient(std::unique_ptr<Transport> toServer);
    void StopHost();   // the server and, on a host, its own client
    void StopClient(); // only the client
    void Update(double now);

    bool IsServer() const;
    bool IsClientActive() const;     // a client of this device has been accepted
    bool IsClientConnecting() const; // trying to connect, not yet accepted
    // The last client connection ended because the host closed it rather than going silent.
    bool ClientClosedByHost() const;
    bool IsHost() const { return IsServer() && localClient_; }
    ConnectionId LocalConnection() const;    // the host's own connection on its server; 0 elsewhere
    ConnectionId ClientConnectionId() const; // what the server calls this device's client

    // ---- scenes
    // A networked object built with the current scene, matched across devices by its scene id (not 0).
    void AddSceneObject(uint32_t sceneId, NetObject& object);
    // The game's report that a scene has loaded (every load, asked for or not).
    void NotifySceneLoaded(const std::string& scene);
    const std::string& LoadedScene() const;
    // The server moves every device to a scene.
    void ServerChangeScene(const std::string& scene);
    // Readiness of every player is reset and every device goes back to the lobby scene.
    void ServerReturnToLobby();

    // ---- objects
    NetObject* Find(uint32_t netId) const;
    // The server makes an object from a template, owned by a connection (0: the server).
    NetObject* ServerSpawn(const std::string& templateName, ConnectionId owner);
    void ServerDestroy(NetObject& object);
    // Hands control of an object to a connection, taking it from the previous owner.
    void ServerSetOwner(NetObject& object, ConnectionId owner);

    // ---- the game's own messages (types from kFirstCustomMessageType up)
    [[nodiscard]] bool ServerSend(ConnectionId to, uint16_t type, std::span<const uint8_t> payload = {});
    void ServerDisconnect(ConnectionId connection);
    [[nodiscard]] bool ClientSend(uint16_t type, std::span<const uint8_t> payload = {});
    // A handler reads the payload and answers false when it could not.
    void SetClientHandler(uint16_t type, std::function<bool(Reader&)> handler);
    void SetServerHandler(uint16_t type, std::function<bool(ConnectionId, Reader&)> handler);
    // A message with a Serialize function: it runs only when the payload reads to its last byte.
    template <class M>
    void OnClientMessage(uint16_t type, std::function<void(const M&)> run) {
        SetClientHandler(type, [run](Reader& r) {
            M m;
            if (!m.Serialize(r) || !r.AtEnd()) return false;
            run(m);
            return true;
        });
    }
    template <class M>
    void OnServerMessage(uint16_t type, std::function<void(ConnectionId, const M&)> run) {
        SetServerHandler(type, [run](ConnectionId from, Reader& r) {
            M m;
            if (!m.Serialize(r) || !r.AtEnd()) return false;
            run(from, m);
            return true;
        });
    }

    // ---- lobby
    // The lobby limits in force: the server's own, or on a client those the server sent.
    const LobbySettings& Lobby() const;
    std::vector<LobbyPlayerBase*> ServerSlots() const; // one entry per slot, nullptr when empty
    uint32_t ServerPlayerCount() const;                // occupied slots
    // Grows or shrinks the lobby to `players` slots (never below the slots in use); the count now in force.
    uint32_t ServerSetMaxPlayers(uint32_t players);
    std::vector<ConnectionId> ServerConnections() const; // accepted connections
    // In the play scene, on the server: a player whose device is not connected (a match picked up
    // again after the host restarted), away for the rejoin window and taken back by a device with
    // its token. `fill` sets the lobby player before it is shown; returns its play object, or null.
    NetObject* ServerSeatAway(const std::string& token, uint32_t slot,
                              const std::function<void(LobbyPlayerBase&)>& fill);
    // On the server: the token of the device that controls an object, or did until it dropped.
    std::string ServerTokenOf(const NetObject& object) const;
    // The players this device controls, on its client.
    std::vector<LobbyPlayerBase*> LocalLobbyPlayers() const;
    // Asks for one more player on this device; false when the lobby cannot take one now.
    [[nodiscard]] bool AddLocalPlayer();

    // ---- for the layer's own parts
    void SendCallFrom(NetBehaviour& part, const CallEntry& call, const std::vector<uint8_t>& args);
    void Forget(NetObject& object);
    void RequestReady(LobbyPlayerBase& player, bool ready);
    void RequestRemovePlayer(LobbyPlayerBase& player);
    double Now() const { return now_; }

private:
    void FinishStops();
    void ResetClient();
    // Held while the layer runs on behalf of a call: the game's callbacks may
    // ask to stop, and the stop waits until the layer is out of its own code.
    struct Busy {
        explicit Busy(Session& s) : session(s) { ++session.depth_; }
        ~Busy() {
            if (--session.depth_ == 0) session.FinishStops();
        }
        Session& session;
    };

    std::unique_ptr<detail::SessionState> state_;
    std::unique_ptr<MemoryNetwork> localNet_;
    std::unique_ptr<NetworkServer> server_;
    std::unique_ptr<NetworkClient> client_;
    bool localClient_ = false;
    int depth_ = 0;
    bool stopServer_ = false, stopClient_ = false;
    double now_ = 0;
};

} // namespace net

#pragma once
// The server half of a session: accepts connections after the build check,
// shows each connection the objects of the scene it has loaded, sends
// deltas at the send interval, runs commands under their owner rules, sends
// client calls, and keeps the lobby's slots and readiness.
//
// Everything a peer sends is checked before it is used. A message that
// cannot be read, of an unknown type or for an unknown call is dropped with
// a log line; a connection that keeps sending such messages is closed.
#include "net/Message.h"
#include "net/NetObject.h"
#include "net/Session.h"
#include "net/Transport.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace net {

namespace detail {
struct SessionState;
}

class NetworkServer {
public:
    NetworkServer(Session& session, detail::SessionState& state, std::unique_ptr<Transport> remote,
                  std::unique_ptr<Transport> local);
    ~NetworkServer();

    void Update(double now);
    ConnectionId LocalConnection() const { return localConnection_; }
    std::vector<ConnectionId> Connections() const;

    // Objects
    void Adopt(NetObject& sceneObject);
    NetObject* Spawn(int templateIndex, ConnectionId owner);
    void Destroy(NetObject& object);
    void OnForget(NetObject& object);
    void SetOwner(NetObject& object, ConnectionId owner);

    // Scenes
    void ChangeScene(const std::string& scene);
    void OnSceneLoaded();
    void ResetReadiness();

    // Calls and messages
    void RunCommand(ConnectionId sender, NetBehaviour& part, const CallEntry& call, std::span<const uint8_t> args);
    void SendClientCall(NetBehaviour& part, const CallEntry& call, const std::vector<uint8_t>& args);
    [[nodiscard]] bool Send(ConnectionId to, uint16_t type, std::span<const uint8_t> payload);
    void Disconnect(ConnectionId connection);

    // Lobby
    const std::vector<LobbyPlayerBase*>& Slots() const { return slots_; }
    uint32_t PlayerCount() const;
    // Slots are dropped only from the end and only while empty; the count now.
    uint32_t ResizeSlots(uint32_t count);
    // In the play scene: a player of a device that is not connected (a match picked up again),
    // away until a device with its token comes; its play object, or null when it cannot be seated.
    NetObject* SeatAway(const std::string& token, uint32_t slot, const std::function<void(LobbyPlayerBase&)>& fill);
    // The token of the device that controls the object, or did until it dropped; "" for none.
    std::string TokenOf(const NetObject& object) const;

private:
    struct Connection {
        ConnectionId id = 0;
        Transport* transport = nullptr;
        PeerId peer = 0;
        bool local = false;
        bool welcomed = false;
        bool closing = false;
        double connectedAt = 0;
        std::string readyScene;   // the scene it has loaded; empty while it loads
        std::set<uint32_t> shown; // network ids it has been sent
        std::string token;        // the device's, from its hello
        double garbageSince = 0;
        uint32_t garbage = 0;
    };

    void Poll(Transport& transport, double now);
    Connection* ByPeer(Transport& transport, PeerId peer);
    void CloseOldestJoiningBeyondLimit();
    // A device that drops in the play scene leaves its objects to the server until it comes back.
    bool InPlayScene() const;
    bool KeepsForRejoin(const Connection& c) const;
    void Park(Connection& c);
    bool IsAwayOrConnected(const std::string& token, const Connection& newcomer) const;
    void TakeBack(Connection& c);
    void LetAwayGo(bool all);
    Connection* ById(ConnectionId id);
    void Dispatch(Connection& c, const Frame& frame);
    void OnHello(Connection& c, std::span<const uint8_t> payload);
    void Refuse(Connection& c, RefuseReason reason, const std::string& text);
    void OnCommand(Connection& c, std::span<const uint8_t> payload);
    void OnSceneReady(Connection& c, std::span<const uint8_t> payload);
    void OnAddPlayer(Connection& c, std::span<const uint8_t> payload);
    void OnRemovePlayer(Connection& c, std::span<const uint8_t> payload);
    void OnReady(Connection& c, std::span<const uint8_t> payload);
    void OnClosed(ConnectionId id);
    void Garbage(Connection& c, const std::string& why);
    LobbyPlayerBase* OwnLobbyPlayer(Connection& c, std::span<const uint8_t> payload, const char* what, bool* flag);

    // Logs what the transport refused, so callers that have nothing else to do may drop the result.
    bool SendPacket(Connection& c, const std::vector<uint8_t>& packet);
    void Show(Connection& c, NetObject& object);
    void ShowToReady(NetObject& object);
    void SendDeltas();
    NetObject* Make(int templateIndex, ConnectionId owner);
    void Register(NetObject& object);
    NetObject* MakePlayObject(ConnectionId owner, LobbyPlayerBase& player);
    void FreeSlot(NetObject& object);
    bool LobbyMode() const;
    bool InLobbyScene(const Connection& c) const;

    Session& session_;
    detail::SessionState& shared_;
    std::unique_ptr<Transport> remote_;
    std::unique_ptr<Transport> local_;
    std::map<ConnectionId, Connection> connections_;
    std::vector<LobbyPlayerBase*> slots_;
    struct Away {
        std::string token;
        std::vector<uint32_t> netIds;
        double since = 0;
    };
    std::vector<Away> away_;
    std::map<uint32_t, uint32_t> playObjectOf_;          // lobby player -> its play object, in the play scene
    std::map<uint32_t, std::vector<uint8_t>> lastDelta_; // by network id: the last delta sent
    ConnectionId nextConnection_ = 1;
    ConnectionId localConnection_ = 0;
    uint32_t nextNetId_ = 1;
    double lastSend_ = -1e9;
    double now_ = 0;
    std::vector<TransportEvent> events_;
};

} // namespace net

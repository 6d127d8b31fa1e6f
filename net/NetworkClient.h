#pragma once
// The client half of a session: connects, says hello with this build's
// signature, follows the server's scenes, keeps this device's copies of the
// networked objects, runs client calls and the game's message handlers.
//
// A host's own client shares the server's objects: it is shown them by the
// server directly (OnLocalShow) instead of by spawn messages, and never
// receives deltas; scene changes, client calls and messages still reach it
// over its in-memory connection, in order with everything else.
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

class NetworkClient {
public:
    NetworkClient(Session& session, detail::SessionState& state, std::unique_ptr<Transport> transport, bool local,
                  double now);
    ~NetworkClient();

    void Update(double now);
    bool Active() const { return state_ == State::Accepted; }
    bool Connecting() const { return state_ == State::Connecting; }
    bool Closed() const { return state_ == State::Closed; }
    // The connection ended because the host closed it (it said so), not because it went silent.
    bool ClosedByHost() const { return closedByHost_; }
    ConnectionId Id() const { return connectionId_; }
    const LobbySettings& Limits() const { return limits_; }

    void OnSceneLoaded(const std::string& scene);
    void OnLocalShow(NetObject& object);
    void OnLocalOwner(NetObject& object, bool gained);

    [[nodiscard]] bool Send(uint16_t type, std::span<const uint8_t> payload);
    void SendCommand(const CallEntry& call, uint32_t netId, const std::vector<uint8_t>& args);
    void RequestReady(uint32_t netId, bool ready);
    void RequestRemove(uint32_t netId);
    [[nodiscard]] bool AddPlayer();
    std::vector<LobbyPlayerBase*> OwnLobbyPlayers() const;
    void Close();

private:
    enum class State { Connecting, Accepted, Closed };

    void Dispatch(const Frame& frame);
    void OnWelcome(std::span<const uint8_t> payload);
    void OnRefuse(std::span<const uint8_t> payload);
    void OnSpawn(std::span<const uint8_t> payload);
    void OnState(std::span<const uint8_t> payload);
    void OnDestroy(std::span<const uint8_t> payload);
    void OnOwner(std::span<const uint8_t> payload);
    void OnClientCall(std::span<const uint8_t> payload);
    void EnterScene(const std::string& scene, bool announce);
    void SceneReady(const std::string& scene);
    void StartParts(NetObject& object);
    void Fail(ClientError error, RefuseReason reason, const std::string& text);
    void Garbage(const std::string& why);
    // Logs what could not be sent, so callers that have nothing else to do may drop the result.
    bool SendPacket(const std::optional<std::vector<uint8_t>>& packet);
    std::vector<LobbyPlayerBase*> ShownLobbyPlayers() const;

    Session& session_;
    detail::SessionState& shared_;
    std::unique_ptr<Transport> transport_;
    bool local_;
    State state_ = State::Connecting;
    bool closedByHost_ = false;
    bool peerUp_ = false;
    PeerId server_ = 0;
    double startedAt_ = -1; // set by the first Update
    double now_;
    ConnectionId connectionId_ = 0;
    LobbySettings limits_;
    std::string scene_;                     // the server's scene, loaded here; empty while loading
    std::string waitingScene_;              // the server's scene while it loads here
    bool announce_ = false;                 // the scene change is reported to the game once ready
    std::set<uint32_t> pendingControllers_; // player requests not yet answered
    double garbageSince_ = 0;
    uint32_t garbage_ = 0;
    std::vector<TransportEvent> events_;
};

} // namespace net

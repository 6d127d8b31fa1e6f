#pragma once
// A dropped device is not the end of its match. On the host: the players of a
// device that dropped stay in the match, away, and every device is told (game
// message 49) who is away and who is back; the match never waits for them. On
// a device whose connection is lost in the match: it keeps trying the same
// host for the rejoin window, showing "Connecting...", and goes back into the
// match with its players when the host takes it (the device's token, kept in
// its profile, tells the host who it is).
#include <cstdint>
#include <set>
#include <string>
#include <vector>
#include "engine/Log.h"
#include "net/LobbyPlayerBase.h"
#include "net/Session.h"

namespace kalova {

class MatchLink;

// Who is away, as the host tells every device.
struct PlayerAwayMessage {
    std::string playerId;
    bool away = false;
    template <class S>
    bool Serialize(S& s) {
        return s.String(playerId, net::TextKind::Name) && s.Bool(away);
    }
};

// The match's settings for a device that comes into a running match and so
// never saw the lobby's settings object.
struct MatchSettingsMessage {
    int32_t mode = 0, level = 0, winScore = 0;
    template <class S>
    bool Serialize(S& s) {
        return s.Int(mode) && s.Int(level) && s.Int(winScore);
    }
};

class MatchRejoin {
public:
    static constexpr uint16_t MsgPlayerAway = 49;
    static constexpr uint16_t MsgMatchSettings = 50;
    static constexpr double kWindowSeconds = 120;
    static constexpr double kRetrySeconds = 1;

    explicit MatchRejoin(MatchLink& link) : link_(link) {}
    // Hooks the session's events and the away message; once, when the session is made.
    void Attach(net::Session& session);

    // On every device: the players the host says are away.
    bool IsAway(const std::string& playerId) const { return away_.count(playerId) > 0; }
    void Forget();

    // The connection was lost during the match: true when this device tries to get back in.
    bool StartReconnecting(double now);
    bool Reconnecting() const { return reconnecting_; }
    // Unscaled time the connection was lost, while reconnecting.
    double LostAt() const { return deadline_ - kWindowSeconds; }
    void StopReconnecting() { reconnecting_ = false; }
    // Called every frame: the next attempt when one is due, or giving up past the window.
    void Update(double now);
    // The host would not take this device back (or could not be reached in time).
    void GiveUp();

private:
    void OnPlayersAway(const std::vector<net::LobbyPlayerBase*>& players, bool away);
    void Tell(net::ConnectionId to, const std::string& playerId, bool away);
    void OnServerConnected(net::ConnectionId id);
    template <class M>
    void Send(net::ConnectionId to, uint16_t type, M message) {
        net::Writer w;
        if (!message.Serialize(w) || !session_->ServerSend(to, type, w.Bytes()))
            engine::Log::Write("Rejoin: message " + std::to_string(type) + " did not go to connection " +
                               std::to_string(to));
    }

    MatchLink& link_;
    net::Session* session_ = nullptr;
    std::set<std::string> away_;         // as this device was told
    std::set<std::string> awayOnServer_; // on the host, as it happens
    bool reconnecting_ = false;
    double deadline_ = 0, nextTry_ = 0;
};

} // namespace kalova

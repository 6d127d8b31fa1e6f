#pragma once
// A device's link to its match, under both the lobby and the match screen: it
// owns the device's network session, the list of players the host says are
// away, a dropped device's way back in (MatchRejoin) and the match a restarted
// host picks up (MatchResume). The lobby makes it with its session and answers
// for the rows it draws (MatchLink::Lobby); the match screen asks it through
// the static calls, which stand for "no match" on a device without a lobby (a
// screen built on its own): nothing to join and no row to count.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "multi/link/GivenAnswer.h"
#include "multi/link/KeptMatch.h"
#include "multi/link/RankingOrder.h"
#include "net/LobbyPlayerBase.h"
#include "net/NetObject.h"
#include "net/Session.h"

namespace kalova {

class MatchRejoin;
class MatchResume;

// A player as the lobby's row shows it on this device.
struct SeatedPlayer {
    std::string playerId, name;
    net::Color color;
    uint32_t slot = 0; // the lobby slot, which gives the mark
};

// The networked parts of the screens around a match, which the lobby's session speaks without knowing them.
// Peers name classes and templates by their place, so every build registers the match settings' before the
// lobby's rows and the match screen's after them.
struct MatchScreens {
    std::function<void(net::Session&)> registerSettings, registerPlay;
    // On the host, once the match screen has loaded for a player: its play object takes the player as the
    // lobby row shows it, and the points a picked-up match kept for it.
    std::function<void(net::NetObject& play, const SeatedPlayer& player, std::optional<int> keptPoints)> seatPlayer;
};

class MatchLink {
public:
    // What the link asks of the lobby around it.
    class Lobby {
    public:
        virtual ~Lobby() = default;
        // The rows of the lobby's player list on this device; empty without a list.
        virtual std::vector<SeatedPlayer> Rows() const = 0;
        virtual int TotalPlayers() const = 0;
        // On the host: the player of a slot as its row shows it; none for a slot with no row.
        virtual std::optional<SeatedPlayer> PlayerIn(const net::LobbyPlayerBase& slot) const = 0;
        // On the host: a kept player is seated again, away; its row shows what the match kept.
        virtual void Reseat(net::LobbyPlayerBase& slot, const KeptMatch::Player& kept) = 0;
        virtual uint32_t MaxPlayers() const = 0;
        // The host's largest lobby, kept within the limits and never below the players present; the size now in force.
        virtual uint32_t SetMaxPlayers(int32_t players) = 0;
        virtual std::string RoomName() const = 0;
        virtual bool HostClosed() const = 0;
        // One more attempt to reach the host this device lost.
        virtual void TryHostAgain() = 0;
        // After the rejoin window, or refused by the host: the match went on without this device.
        virtual void MatchWentOn() = 0;
        // The way back to the multiplayer screen from a match this device can no longer play.
        virtual void BackFromMatch() = 0;
    };

    // Where the host's players' answers are judged: the match screen's referee while it is open.
    class Referee {
    public:
        virtual ~Referee() = default;
        virtual void Judge(net::NetObject& player, const GivenAnswer& given) = 0;
    };

    MatchLink(Lobby& lobby, const net::SessionSettings& settings);
    ~MatchLink();
    MatchLink(const MatchLink&) = delete;
    MatchLink& operator=(const MatchLink&) = delete;

    // The link of this run's lobby; none without one.
    static MatchLink* Current() { return current_; }
    // Set once by whatever builds the multiplayer screens, before the first session is made.
    static void UseScreens(MatchScreens screens);
    static const MatchScreens& Screens();

    net::Session& Session() const { return *session_; }
    Lobby& Rows() { return lobby_; }
    MatchRejoin& Rejoin() { return *rejoin_; }
    MatchResume& Resume() { return *resume_; }
    // On the host: the player's play object takes its lobby row's player, and the points a picked-up match kept.
    void SeatPlayer(const net::LobbyPlayerBase& slot, net::NetObject& play);

    // ---- what the match screen asks (each answers for "no match" when there is no link)
    // How this device's link to the match's host stands: Lost while it tries to get back in, Gone once
    // that has lasted kHostGoneSeconds (it keeps trying for the rejoin window), Closed when the host
    // closed the match. The host itself is always Here.
    enum class HostState { Here, Lost, Gone, Closed };
    static constexpr double kHostGoneSeconds = 30;
    static HostState Host();
    static void LeaveMatch();
    // Hands the screen's networked object to the session before the scene load is reported.
    static void AddSceneObject(uint32_t sceneId, net::NetObject& object);
    // The rows of the lobby's player list on this device; -1 without a lobby.
    static int TotalPlayers();
    // The host says this player's device dropped and the match goes on without it for now.
    static bool IsAway(const std::string& playerId);
    // The lobby slot of a player, as every device's lobby rows show it; UINT32_MAX when unknown.
    static uint32_t SeatOf(const std::string& playerId);
    // A player as the ranking orders it: its points, then its seat on this device's lobby rows.
    static RankedPlayer Ranked(const std::string& playerId, int points) { return {playerId, points, SeatOf(playerId)}; }
    // "#7 " for the player of lobby slot 6 once a match holds more players than colours; "" otherwise.
    static std::string MarkOf(const std::string& playerId, size_t players);
    // The mark of the lobby player with this id, "" when no row of this device has it.
    static std::string PlayerMarkOf(const std::string& playerId);
    // The host keeps the match after every question (question number, each player's points by id).
    static void KeepMatch(int questionNo, const std::function<int(const std::string& playerId)>& points);
    // The match ended: the host keeps nothing of it.
    static void EndMatch();
    // The question a match picked up by a restarted host had reached; 0 for a match from its start.
    static int ResumedQuestionNo();
    // On the host: the token of the device that controls a play object, or did until it dropped.
    static std::string DeviceTokenOf(const net::NetObject& object);
    // The host's room name, for the match report.
    static std::string RoomName();

    // ---- the host's referee
    static void UseReferee(Referee* referee);
    static void StopReferee(const Referee* referee);
    // What a player gave, handed to the referee; dropped while no match screen judges.
    static void Judge(net::NetObject& player, const GivenAnswer& given);

private:
    static MatchLink* current_;
    static Referee* referee_;
    Lobby& lobby_;
    std::unique_ptr<net::Session> session_;
    std::unique_ptr<MatchRejoin> rejoin_;
    std::unique_ptr<MatchResume> resume_;
};

} // namespace kalova

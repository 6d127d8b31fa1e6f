#pragma once
// What the match screen needs from the lobby around it, in one place: the
// session its networked object joins and the number of lobby rows. (The
// lobby's top panel hears the back key by itself, and a lost connection takes
// the device back to the lobby without the screen.) Without a lobby manager,
// as for a screen built on its own, there is nothing to join and no row to count.
#include <cstdint>
#include <functional>
#include <string>

namespace net {
class NetObject;
}

namespace kalova {

struct PlayLink {
    // How this device's link to the match's host stands: Lost while it tries to get back in, Gone once
    // that has lasted kHostGoneSeconds (it keeps trying for the rejoin window), Closed when the host
    // closed the match. The host itself is always Here.
    enum class HostState { Here, Lost, Gone, Closed };
    static constexpr double kHostGoneSeconds = 30;
    static HostState Host();
    // The way back to the multiplayer screen from a match this device can no longer play.
    static void LeaveMatch();
    // Hands the screen's networked object to the lobby's session before the scene load is reported.
    static void AddSceneObject(uint32_t sceneId, net::NetObject& object);
    // The rows of the lobby's player list on this device; -1 without a lobby.
    static int TotalPlayers();
    // The host says this player's device dropped and the match goes on without it for now.
    static bool IsAway(const std::string& playerId);
    // The lobby slot of a player, as every device's lobby rows show it; UINT32_MAX when unknown.
    static uint32_t SeatOf(const std::string& playerId);
    // "#7 " for the player of lobby slot 6 once a match holds more players than colours; "" otherwise.
    static std::string MarkOf(const std::string& playerId, size_t players);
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
};

} // namespace kalova

#pragma once
// One browser, as the host's server sees it: a device like any other. It
// says hello with the host's own build signature and the browser's token,
// reports every scene as loaded (a page has nothing to load), asks for its
// one player, names it, and sends readiness and answers as the owner of its
// objects. So the server seats, judges, parks and takes back a browser
// player by the very rules it applies to a game device, and a browser can do
// nothing a device may not.
//
// It speaks the binary messages of the networking layer and keeps only what
// it needs of the server's answers: its connection, the scene, and which
// objects it controls. What the page shows is read from the host's own
// objects by the gateway.
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>
#include "net/Message.h"

namespace kalova::browser {

// What a device learns of the match from the host's client calls, and nothing more.
struct PlayEvents {
    std::string correctName; // the last "NAME Correct!"
    int correctQuestion = 0; // the question it was for
    int missedQuestion = 0;  // this device's player answered it wrongly
    int closedQuestion = 0;  // nobody can answer it any more
    bool over = false;
    std::string winner;
};

class BrowserDevice {
public:
    BrowserDevice(net::HelloMessage hello, std::string name, std::string lobbyScene)
        : hello_(std::move(hello)), name_(std::move(name)), lobbyScene_(std::move(lobbyScene)) {}

    // The packets this device sends when its connection opens.
    std::vector<std::vector<uint8_t>> Connected();
    // A packet from the server, while the host's question `questionNow` is out; the packets the device answers with.
    std::vector<std::vector<uint8_t>> Receive(std::span<const uint8_t> packet, int questionNow = 0);

    // The requests of the page, as packets to the server; empty when there is nothing to ask it now.
    std::vector<std::vector<uint8_t>> SetReady(bool ready) const;
    std::vector<std::vector<uint8_t>> Command(uint32_t netId, uint32_t callId, const net::Writer& args) const;

    bool Welcomed() const { return welcomed_; }
    const std::string& Scene() const { return scene_; }
    const std::string& Name() const { return name_; }
    // What the server gave this device to control, by network id.
    const std::set<uint32_t>& Owned() const { return owned_; }
    // The lobby player this device named (0 until the server seated it).
    uint32_t LobbyPlayer() const { return lobbyPlayer_; }
    void SetLobbyPlayer(uint32_t netId) { lobbyPlayer_ = netId; }
    // This device's player id, as the host gave it (for the calls that name a player).
    void SetPlayerId(const std::string& id) { playerId_ = id; }
    const PlayEvents& Play() const { return play_; }
    // The server's reason when it turned the device away.
    const std::string& Refused() const { return refused_; }
    net::RefuseReason RefuseReason() const { return refuseReason_; }

private:
    std::vector<std::vector<uint8_t>> SceneReady(const std::string& scene);
    void OnClientCall(std::span<const uint8_t> payload, int questionNow);

    net::HelloMessage hello_;
    std::string name_;
    bool welcomed_ = false;
    bool askedForPlayer_ = false;
    std::string scene_;
    std::string lobbyScene_;
    std::set<uint32_t> owned_;
    uint32_t lobbyPlayer_ = 0;
    std::string playerId_;
    PlayEvents play_;
    std::string refused_;
    net::RefuseReason refuseReason_ = net::RefuseReason::BadHello;
};

} // namespace kalova::browser

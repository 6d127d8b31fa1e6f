#pragma once
// The multiplayer screen in-process, with the lobby's connections on an
// in-memory network (at "lobby" when the game hosts) and peers beside it
// that are served on the same clock as the game, every frame.
#include <memory>
#include <string>
#include <vector>
#include "engine/Geometry.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyPlayer.h"
#include "net/MemoryTransport.h"
#include "tests/multi/LobbyPeer.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {

class LobbyFixture : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game on the multiplayer screen, with this profile name.
    void OpenLobby(const std::string& userName = "Ann");
    // The game hosts a lobby at "lobby".
    void HostGame(const std::string& userName = "Ann");
    Peer& AddPeer(bool autoAdd = true);
    // A peer that joins the game's lobby and names itself.
    Peer& JoinPeer(const std::string& name);
    void Run(double seconds);

    LobbyManager& Lobby() { return *LobbyManager::s_Singleton; }
    // The game's row at a place of its list.
    LobbyPlayer& RowAt(int place);
    engine::Color ColourOf(const std::string& imageObject);

    net::MemoryNetwork network;
    std::vector<std::unique_ptr<Peer>> peers;

private:
    int poller_ = 0;
};

constexpr engine::Color kBlue{0, 0, 255, 255};
constexpr engine::Color kGreen{0, 255, 0, 255};
constexpr engine::Color kYellow{255, 235, 4, 255};
constexpr engine::Color kRed{255, 0, 0, 255};
constexpr engine::Color kBlack{0, 0, 0, 255};
constexpr engine::Color kMagenta{255, 0, 255, 255};

} // namespace kalova::testing

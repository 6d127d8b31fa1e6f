// The multiplayer screen reads at 4.5:1 too, measured on drawn frames as the
// walk of the other screens is: the rooms a device hears, the lobby of a host
// with five clients (all six colours) on both its pages, and a client's lobby.
#include <gtest/gtest.h>
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "multi/lobby/RoomBeacon.h"
#include "multi/lobby/MyNetworkDiscovery.h"
#include "tests/access/ContrastMeasure.h"
#include "multi/lobby/LobbyPlayerList.h"
#include "tests/multi/LobbyFixture.h"

namespace kalova::testing {
namespace {

class ContrastLobby : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        platform = engine::test::HeadlessPlatform();
        ASSERT_TRUE(platform);
    }
    // Every text now on screen, and the frame drawn without them.
    int ExpectReadable(const std::string& where) {
        Run(0.1);
        const engine::test::Picture behind = DrawnFrameNow(*platform, dir, false);
        EXPECT_TRUE(behind.ok());
        return ExpectEveryTextReadable(DrawnTextsNow(*platform), behind, where);
    }
    void HostSix() {
        HostGame("Ann");
        Ok("type inputMaxPlayers 6");
        for (const char* name : {"Budi", "Citra", "Dewi", "Eko", "Fajar"}) JoinPeer(name);
        ASSERT_EQ(Lobby().playerList->GetTotalPlayers(), 6);
    }
    std::unique_ptr<engine::Platform> platform;
    engine::test::ScratchDir dir;
};

TEST_F(ContrastLobby, TheRoomsAndTheLobbiesOfAHostAndOfAClient) {
    int checked = 0;
    OpenLobby();
    Ok("tap buttonFind");
    RoomBeacon open{"Ann 42", 7777, 3, 40, false};
    RoomBeacon running{"Budi 17", 7790, 12, 12, true};
    Lobby().discovery->OnReceivedBroadcast("10.0.0.5", open.Encode());
    Lobby().discovery->OnReceivedBroadcast("10.0.0.6", running.Encode());
    Run(0.1);
    ASSERT_EQ(Value("count roomRow1"), "1");
    checked += ExpectReadable("rooms");

    Ok("key Escape");
    HostSix();
    checked += ExpectReadable("host's lobby of six, first page");
    Ok("tap buttonPlayerPageNext");
    checked += ExpectReadable("host's lobby of six, second page");

    Ok("tap backButton");
    peers.clear();
    Peer& host = AddPeer();
    host.Host("peerhost");
    Run(0.2);
    Ok("type ipInput peerhost");
    Ok("tap buttonJoinHost");
    Run(0.6);
    ASSERT_EQ(Value("text statusInfo"), "Client");
    checked += ExpectReadable("client's lobby");
    EXPECT_GT(checked, 30);
}

} // namespace
} // namespace kalova::testing

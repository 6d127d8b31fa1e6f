// The game joining a lobby: the address to join (saved, heard or typed),
// connecting, a name nobody has, the host's settings taken over (and values
// outside the tables refused), a kick, a time-out and a cancel.
#include <gtest/gtest.h>
#include "engine/GameLoop.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "multi/link/MatchRejoin.h"
#include "multi/lobby/LobbyMainMenu.h"
#include "multi/lobby/LobbyTransports.h"
#include "multi/lobby/MyNetworkDiscovery.h"
#include "multi/lobby/RoomBeacon.h"
#include "multi/lobby/RoomCode.h"
#include "multi/lobby/RoomList.h"
#include "state/GameController.h"
#include "tests/multi/LobbyFixture.h"

namespace kalova::testing {
namespace {

class LobbyJoin : public LobbyFixture {
protected:
    // A peer host at "peerhost" with two players already in, both named like the game's player.
    Peer& PeerHostWithAnns() {
        Peer& host = AddPeer();
        host.Host("peerhost");
        host.settings.v_intMode.Set(2);
        host.settings.v_intLevel.Set(3);
        host.settings.v_intMaxScore.Set(7);
        for (const char* name : {"Ann", "Ann1"}) {
            Peer& player = AddPeer();
            player.Join("peerhost");
            Run(0.3);
            player.OwnRow()->SendName(name);
            Run(0.2);
        }
        return host;
    }
    void JoinGame(const std::string& address) {
        Ok("type ipInput " + address);
        Ok("tap buttonJoinHost");
    }
};

TEST_F(LobbyJoin, TheJoiningDeviceTakesAFreeNameAndTheHostsSettings) {
    Peer& host = PeerHostWithAnns();
    OpenLobby("Ann");
    JoinGame("peerhost");
    EXPECT_EQ(Value("visible infoPanel"), "true");
    EXPECT_EQ(Value("text statusInfo"), "Connecting...");
    EXPECT_EQ(Value("text hostInfo"), "peerhost");
    Run(0.5);
    EXPECT_EQ(Value("visible infoPanel"), "false");
    EXPECT_EQ(Value("text statusInfo"), "Client");
    EXPECT_EQ(ColourOf("imageInfo"), (engine::Color{46, 204, 113, 255}));
    EXPECT_EQ(Value("visible lobbyPanel"), "true");
    EXPECT_EQ(Value("visible warningDirectPlayServer"), "false");
    EXPECT_EQ(Value("pref-string hostAddress"), "peerhost");

    EXPECT_EQ(Value("children playerList"), "playerRow0 playerRow1 playerRow2 addButtonRow");
    EXPECT_EQ(Value("text playerRow2/nameInput"), "Ann2");
    EXPECT_EQ(host.RowInSlot(2)->playerId.Get(), "") << "the device asks for no id: the host gives it";
    EXPECT_EQ(Value("visible playerRow2/localIcone"), "true");
    EXPECT_EQ(Do("tap playerRow0/nameInput"), "err covered by nameInput Lock") << "another player's name";

    // Confirming the own name unchanged counts it as taken; an empty name is not sent.
    Ok("type playerRow2/nameInput Ann2");
    Run(0.3);
    EXPECT_EQ(Value("text playerRow2/nameInput"), "Ann21");
    for (const char* blank : {"\"\"", "\"\u00A0\u3000\""}) { // empty, or only Unicode blanks
        Ok(std::string("type playerRow2/nameInput ") + blank);
        Run(0.3);
        EXPECT_EQ(Value("text playerRow2/nameInput"), "Ann21") << blank;
        EXPECT_EQ(host.RowInSlot(2)->playerName.Get(), "Ann21") << blank;
    }

    EXPECT_EQ(Value("text textMode"), "True/False");
    EXPECT_EQ(Value("text textLevel"), "Level 4");
    EXPECT_EQ(Value("text inputMaxScore"), "7");
    EXPECT_EQ(Value("state intMode"), "2");
    EXPECT_EQ(Value("state intLevel"), "3");
    EXPECT_EQ(Value("state intMaxScore"), "7");
    EXPECT_EQ(Value("visible buttonChange"), "false");
    EXPECT_EQ(Do("tap inputMaxScore"), "err covered by inputMaxScore Lock");

    // A host that sends a mode, level or win score outside their tables is not followed.
    host.settings.v_intMode.Set(42);
    host.settings.v_intLevel.Set(12);
    host.settings.v_intMaxScore.Set(-3);
    Run(0.3);
    EXPECT_EQ(Value("state intMode"), "2");
    EXPECT_EQ(Value("state intLevel"), "3");
    EXPECT_EQ(Value("state intMaxScore"), "7");
    EXPECT_EQ(Value("text textMode"), "True/False");
    host.settings.v_intLevel.Set(5);
    Run(0.3);
    EXPECT_EQ(Value("text textLevel"), "Level 6");

    // A client's back button leaves; the host's lobby goes on.
    Ok("tap backButton");
    Run(0.3);
    EXPECT_EQ(Value("text statusInfo"), "Offline");
    EXPECT_EQ(Value("children playerList"), "addButtonRow");
    EXPECT_EQ(host.session.ServerPlayerCount(), 2u);
}

TEST_F(LobbyJoin, AKickedDeviceShowsTheInfoPanelAndIsOfflineAgain) {
    Peer& host = PeerHostWithAnns();
    OpenLobby("Cid");
    JoinGame("peerhost");
    Run(0.5);
    ASSERT_EQ(Value("text statusInfo"), "Client");
    net::ConnectionId game = host.RowInSlot(2)->Object()->Owner();
    ASSERT_TRUE(host.session.ServerSend(game, LobbyManager::MsgKicked));
    Run(0.3);
    EXPECT_EQ(Value("visible infoPanel"), "true");
    EXPECT_EQ(Value("text statusInfo"), "Offline");
    EXPECT_EQ(Value("visible mainMenuPanel"), "true");
    EXPECT_EQ(Value("children playerList"), "addButtonRow");
    EXPECT_EQ(host.session.ServerPlayerCount(), 2u) << "the kicked device closed its own connection";
    Ok("tap buttonConnectCancel");
    EXPECT_EQ(Value("visible infoPanel"), "false");
}

TEST_F(LobbyJoin, ReturnInTheAddressFieldJoinsWhatWasTyped) {
    Peer& host = AddPeer();
    host.Host("peerhost");
    OpenLobby("Ann");
    Ok("tap ipInput");
    Ok("key Ctrl+A");
    engine::Input::TextEntered("peerhost");
    Ok("key Return");
    Run(0.5);
    EXPECT_EQ(Value("text statusInfo"), "Client");
    EXPECT_EQ(Value("visible lobbyPanel"), "true");
    EXPECT_EQ(Value("pref-string hostAddress"), "peerhost");
}

// Every room heard is listed, none is joined until the player picks it; the
// field keeps the saved host.
// Four hosts on the network, and one sender forging five room names twenty times a second: every real
// room stays listed, two to a page, and the forger takes a single row.
TEST_F(LobbyJoin, EveryRoomHeardIsListedInPagesAndAStormOfForgedNamesTakesOneRow) {
    OpenLobby();
    Ok("tap buttonFind");
    Run(0.1);
    const char* hosts[] = {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"};
    const char* names[] = {"Ann", "Budi", "Citra", "Dewi"};
    auto beacons = [&] {
        for (int i = 0; i < 4; ++i)
            Lobby().discovery->OnReceivedBroadcast(hosts[i], RoomBeacon{names[i], 7777, 1, 6, false}.Encode());
    };
    beacons();
    // The storm: 2 s at 20 datagrams a second, the real hosts' beacons once a second among them.
    for (int k = 0; k < 40; ++k) {
        RoomBeacon forged{"Fake " + std::to_string(k % 5), uint16_t(7777 + k % 5), 1, 6, false};
        Lobby().discovery->OnReceivedBroadcast("10.0.0.66", forged.Encode());
        if (k % 20 == 0) beacons();
        Run(0.05);
    }
    ASSERT_EQ(Lobby().discovery->rooms->Rooms().size(), 5u) << "four rooms and one forger";
    EXPECT_EQ(Value("visible roomPager"), "true");
    EXPECT_EQ(Value("text textRoomPage"), "1/3");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Value("text roomRow" + std::to_string(i) + "/textRoomName"), names[i]);
    EXPECT_EQ(Value("count roomRow2"), "0") << "the third is on the next page";
    Ok("tap buttonRoomsNext");
    EXPECT_EQ(Value("text textRoomPage"), "2/3");
    EXPECT_EQ(Value("text roomRow2/textRoomName"), "Citra");
    EXPECT_EQ(Value("text roomRow3/textRoomName"), "Dewi");
    Ok("tap buttonRoomsNext");
    EXPECT_EQ(Value("text roomRow4/textRoomName").rfind("Fake ", 0), 0u) << "the forger's latest name, once";
    Ok("tap buttonRoomsNext"); // no fourth page
    EXPECT_EQ(Value("text textRoomPage"), "3/3");
    Ok("tap buttonRoomsPrevious");
    Ok("tap buttonRoomsPrevious");
    // A room is picked by tapping its name, as a player does.
    Ok("tap roomRow1/textRoomName");
    Run(0.1);
    EXPECT_EQ(Value("text hostInfo"), "10.0.0.2");
    Ok("tap buttonConnectCancel");
}

// A device cut off in a match that its host will not take back (here a host that keeps nobody; the game's
// own keeps a device for two minutes) says, back on the multiplayer screen, that the match went on without
// it, and offers to join again.
TEST_F(LobbyJoin, ADeviceAwayPastTheWindowIsToldTheMatchWentOnWithoutIt) {
    Peer& host = AddPeer();
    host.Host("peerhost");
    // The device's own end of each connection, so the test can cut it as a pulled cable would.
    net::Transport* link = nullptr;
    auto connect = LobbyTransports::Current().connect;
    LobbyTransports::Current().connect = [&](const std::string& address, uint16_t port, std::string& error) {
        auto made = connect(address, port, error);
        link = made.get();
        return made;
    };
    OpenLobby("Ann");
    JoinGame("peerhost");
    Run(0.5);
    ASSERT_EQ(Value("text statusInfo"), "Client");
    host.session.ServerChangeScene("MultiPlayScene");
    Run(1);
    ASSERT_EQ(Value("scene"), "MultiPlayScene");
    network.SetTimeout(2.0);
    ASSERT_NE(link, nullptr);
    network.Sever(*link);
    // The host (it keeps no player for a device that dropped) turns it away when it is heard again.
    Run(5);
    LobbyTransports::Current().connect = connect;
    EXPECT_EQ(Value("scene"), "MultiScene");
    EXPECT_EQ(Value("visible infoPanel"), "true");
    EXPECT_EQ(Value("text textConnecting"), "The match went on");
    EXPECT_EQ(Value("text textConnectCheck"), "This device was away too long: the match went on without it.");
    EXPECT_EQ(Value("text textConnectCancel"), "Join again");
    network.SetLoss(0);
    Ok("tap buttonConnectCancel");
    EXPECT_EQ(Value("text statusInfo"), "Connecting...") << "joining the same host again";
    EXPECT_EQ(Value("text hostInfo"), "peerhost");
}

TEST_F(LobbyJoin, HeardRoomsAreListedAndTheFieldKeepsTheSavedHost) {
    Ok("set-pref-string hostAddress 192.168.0.3");
    OpenLobby();
    EXPECT_EQ(Value("text ipInput"), "192.168.0.3");
    Ok("tap buttonFind");
    Run(0.1);
    EXPECT_TRUE(Lobby().discovery->isClient()) << "Find lists the rooms around even with a saved host";

    RoomBeacon first{"Ann 42", 7777, 3, 40, false};
    RoomBeacon second{"Budi 17", 7790, 12, 12, true};
    Lobby().discovery->OnReceivedBroadcast("::ffff:10.0.0.5", first.Encode());
    Lobby().discovery->OnReceivedBroadcast("10.0.0.6", second.Encode());
    Lobby().discovery->OnReceivedBroadcast("10.0.0.6", second.Encode());
    Lobby().discovery->OnReceivedBroadcast("10.0.0.8", "Kalova"); // an older build's beacon is no room
    Run(0.1);
    EXPECT_EQ(Value("count roomRow0"), "1");
    EXPECT_EQ(Value("count roomRow1"), "1");
    EXPECT_EQ(Value("count roomRow2"), "0");
    EXPECT_EQ(Value("text roomRow0/textRoomName"), "Ann 42");
    EXPECT_EQ(Value("text roomRow0/textRoomPlayers"), "3/40");
    EXPECT_EQ(Value("text roomRow0/textRoomState"), "open");
    EXPECT_EQ(Value("text roomRow1/textRoomName"), "Budi 17");
    EXPECT_EQ(Value("text roomRow1/textRoomState"), "match running");
    EXPECT_EQ(Value("text ipInput"), "192.168.0.3");
    EXPECT_EQ(Value("text statusInfo"), "Offline") << "nothing is joined on hearing";

    // Picking a room joins its address at its port; nobody answers there.
    Ok("tap roomRow1");
    Run(0.1);
    EXPECT_EQ(Value("text statusInfo"), "Connecting...");
    EXPECT_EQ(Value("text hostInfo"), "10.0.0.6");
    EXPECT_EQ(Lobby().networkPort, 7790);
    Ok("tap buttonConnectCancel");

    // A room that falls silent leaves the list; the one still heard stays.
    Run(2.5);
    Lobby().discovery->OnReceivedBroadcast("10.0.0.6", second.Encode());
    Run(2.5);
    EXPECT_EQ(Value("text roomRow0/textRoomName"), "Budi 17");
    EXPECT_EQ(Value("count roomRow1"), "0");

    // Join with nothing typed joins the saved host on the next frame; nobody answers there either.
    Ok("type ipInput \"\"");
    Ok("tap buttonJoinHost");
    Run(0.1);
    EXPECT_EQ(Value("text statusInfo"), "Connecting...");
    EXPECT_EQ(Value("text hostInfo"), "192.168.0.3");
    EXPECT_EQ(Value("visible infoPanel"), "true");
    // It tries again until the join's time is up.
    Run(LobbyManager::kJoinSeconds - 2);
    EXPECT_EQ(Value("text statusInfo"), "Connecting...");
    Run(7);
    EXPECT_EQ(Value("visible infoPanel"), "true") << "the time-out shows the same panel";
    EXPECT_EQ(Value("text statusInfo"), "Offline");
    Ok("tap buttonConnectCancel");

    // Cancel stops trying: no time-out comes after it.
    JoinGame("10.0.0.7");
    Run(0.5);
    Ok("tap buttonConnectCancel");
    EXPECT_EQ(Value("visible infoPanel"), "false");
    EXPECT_EQ(Value("text statusInfo"), "Offline");
    Run(6);
    EXPECT_EQ(Value("visible infoPanel"), "false");
    EXPECT_FALSE(Lobby().Session()->IsClientConnecting());
}

TEST_F(LobbyJoin, AHostOfAnotherBuildTurnsTheDeviceAwayWithTheInfoPanel) {
    // A host whose networked classes are not the game's: only the settings, no lobby rows.
    net::Session other;
    other.Register(PeerSettings::Describe());
    other.StartServer(network.Listen("otherbuild", 7));
    int poller = engine::GameLoop::AddPoller([&other] { other.Update(engine::Time::unscaledTime); });
    OpenLobby();
    JoinGame("otherbuild");
    Run(0.5);
    EXPECT_EQ(Value("visible infoPanel"), "true");
    EXPECT_EQ(Value("text statusInfo"), "Offline");
    EXPECT_FALSE(Lobby().Session()->IsClientActive());
    EXPECT_EQ(Value("pref-string hostAddress"), "");
    engine::GameLoop::RemovePoller(poller);
}

TEST_F(LobbyJoin, JoinWithoutAHostListensAndNeverConnectsToItself) {
    OpenLobby();
    ASSERT_EQ(Value("state m_ServerAddress"), "127.0.0.1");
    JoinGame("127.0.0.1");
    Run(0.1);
    EXPECT_TRUE(Lobby().discovery->isClient());
    EXPECT_EQ(Value("text statusInfo"), "Offline");
    EXPECT_FALSE(Lobby().Session()->IsClientConnecting());
    EXPECT_EQ(WithoutMappedPrefix("::ffff:192.168.1.7"), "192.168.1.7");
}

// What the address field takes: a room code (in any case, with look-alike
// letters), an address with a port, or a plain address at the game's port.
TEST(RoomCode, CarriesTheHostsAddressAndPortAndReadsWhatIsTyped) {
    auto code = room_code::Encode("10.20.30.40", 7790);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->size(), 6u);
    auto back = room_code::Decode(*code, "10.99.1.2");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->address, "10.20.30.40");
    EXPECT_EQ(back->port, 7790);
    EXPECT_EQ(room_code::Decode(*code, "192.168.1.9")->address, "192.20.30.40") << "the first part is the joiner's own";

    std::string lower;
    for (char c : *code) lower += char(std::tolower(c));
    EXPECT_EQ(room_code::Decode(lower, "10.0.0.1")->address, "10.20.30.40");
    EXPECT_EQ(room_code::Decode("0O1IL0", "10.0.0.1")->address, room_code::Decode("001110", "10.0.0.1")->address);

    EXPECT_FALSE(room_code::Encode("10.0.0.1", 7776)) << "below the ports a code can name";
    EXPECT_FALSE(room_code::Encode("10.0.0.1", 7777 + 64));
    EXPECT_FALSE(room_code::Encode("fe80::1", 7777));
    for (const char* notCode : {"12345", "1234567", "ABC!23", ""})
        EXPECT_FALSE(room_code::Decode(notCode, "10.0.0.1")) << notCode;

    const struct {
        const char* typed;
        std::string address;
        uint16_t port;
    } cases[] = {
        {"10.0.0.9", "10.0.0.9", 7777},
        {"10.0.0.9:9000", "10.0.0.9", 9000},
        {"10.0.0.9:99999", "10.0.0.9:99999", 7777},
        {"classroom.local", "classroom.local", 7777},
    };
    for (const auto& c : cases) {
        RoomAddress at = LobbyMainMenu::ParseTypedHost(c.typed, "10.0.0.1", 7777);
        EXPECT_EQ(at.address, c.address) << c.typed;
        EXPECT_EQ(at.port, c.port) << c.typed;
    }
    RoomAddress byCode = LobbyMainMenu::ParseTypedHost(*code, "10.0.0.1", 7777);
    EXPECT_EQ(byCode.address, "10.20.30.40");
    EXPECT_EQ(byCode.port, 7790);

    RoomBeacon room{"Ann 42", 7777, 3, 40, true};
    EXPECT_EQ(RoomBeacon::Decode(room.Encode()), room);
    for (const char* broken :
         {"Kalova", "KalovaRoom1\n0\n1\n2\n0\nA", "KalovaRoom1\n7777\n1\n2\n2\nA", "KalovaRoom1\n7777\n1\n2\n0"})
        EXPECT_FALSE(RoomBeacon::Decode(broken)) << broken;
}

} // namespace
} // namespace kalova::testing

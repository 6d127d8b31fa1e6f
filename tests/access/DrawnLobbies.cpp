#include "tests/access/DrawnLobbies.h"

#include "multi/lobby/LobbyPlayerList.h"
#include "multi/lobby/MyNetworkDiscovery.h"
#include "multi/lobby/RoomBeacon.h"
#include "state/LaunchSettings.h"
#include "ui/Texts.h"

namespace kalova::testing {

void DrawnLobbies::SetUp() {
    LobbyFixture::SetUp();
    platform = engine::test::HeadlessPlatform();
    ASSERT_TRUE(platform);
    port_ = LaunchSettings::Current().port;
    LaunchSettings::Current().port = 40123;
}

void DrawnLobbies::TearDown() {
    LaunchSettings::Current().port = port_;
    LobbyFixture::TearDown();
}

void DrawnLobbies::ForEveryLobby(const std::function<void(const std::string& where)>& check) {
    // The lobby is kept across screens and laid out for the text size when it is made: the menu lets it go.
    peers.clear();
    Load("MenuScene");
    Run(0.1);

    OpenLobby();
    Ok("tap buttonFind");
    // Three rooms: two to a page, so the page arrows show too.
    const RoomBeacon rooms[] = {
        {"Ann 42", 7777, 3, 40, false}, {"Budi 17", 7790, 12, 12, true}, {"Kelas 3B Bu Sari", 7791, 1, 8, false}};
    for (size_t i = 0; i < std::size(rooms); ++i)
        Lobby().discovery->OnReceivedBroadcast("10.0.0." + std::to_string(5 + i), rooms[i].Encode());
    Run(0.1);
    ASSERT_EQ(Value("count roomRow1"), "1");
    ASSERT_EQ(Value("visible roomPager"), "true");
    CheckEveryWindow("rooms", check);

    Ok("key Escape");
    HostGame("Ann");
    ASSERT_EQ(Value("text textRoomCode"), "127.0.0.1:40123");
    // As when the room is open to browsers: their page's address under the code, its QR code beside it.
    Lobby().ShowBrowserPage("http://192.168.100.200:40123/");
    ASSERT_EQ(Value("visible textBrowserPage"), "true");
    ASSERT_EQ(Value("visible playerRow0/waitingPlayerButton"), "true");
    CheckEveryWindow("host's lobby, waiting for players", check);
    Ok("type inputMaxPlayers 6");
    for (const char* name : {"Budi", "Citra", "Dewi", "Eko", "Fajar"}) JoinPeer(name);
    ASSERT_EQ(Lobby().playerList->GetTotalPlayers(), 6);
    Run(0.1);
    // Every page of the list: two at 1x, more of the taller rows of larger type.
    bool lastPage = false;
    for (int page = 1; page <= 6 && !lastPage; ++page) {
        CheckEveryWindow("host's lobby of six, page " + std::to_string(page), check);
        lastPage = Value("text textPlayerPage").rfind(std::to_string(page) + " / " + std::to_string(page), 0) == 0;
        if (!lastPage) Ok("tap buttonPlayerPageNext");
        Run(0.1);
    }
    ASSERT_TRUE(lastPage) << Value("text textPlayerPage");

    Ok("tap backButton");
    peers.clear();
    Peer& host = AddPeer();
    host.Host("peerhost");
    Run(0.2);
    Ok("type ipInput peerhost");
    Ok("tap buttonJoinHost");
    Run(0.6);
    ASSERT_EQ(Value("visible lobbyPanel"), "true");
    CheckEveryWindow("client's lobby", check);
    Ok("tap playerRow0/readyButton"); // the device's own row: the host peer seats nobody
    Run(0.3);
    ASSERT_EQ(Value("text playerRow0/readyButton/Text"), ui::T("lobby_READY"));
    CheckEveryWindow("client's lobby, ready", check);
}

} // namespace kalova::testing

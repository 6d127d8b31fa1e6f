// The game hosting a lobby: players join and get their rows, colours go
// round the six, the host kicks a player and leaves.
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include "multi/lobby/LobbyPlayerList.h"
#include "multi/report/MatchReportFiles.h"
#include "progress/ReportFiles.h"
#include "state/LaunchSettings.h"
#include "tests/multi/LobbyFixture.h"

namespace kalova::testing {
namespace {

using LobbyHost = LobbyFixture;

TEST_F(LobbyHost, JoiningPlayersGetRowsDistinctColoursAndTheReadyButton) {
    HostGame("Ann");
    EXPECT_EQ(Value("text statusInfo"), "Localhost");
    EXPECT_EQ(ColourOf("imageInfo"), (engine::Color{241, 196, 15, 255})) << "a loopback host shows a yellow lamp";
    EXPECT_EQ(Value("visible backButton"), "true");
    EXPECT_EQ(Value("visible warningDirectPlayServer"), "true");
    EXPECT_EQ(Value("text playerRow0/nameInput"), "Ann");
    EXPECT_EQ(Value("visible playerRow0/localIcone"), "true");
    // Alone, below the two players a match needs, the host waits.
    EXPECT_EQ(Value("visible playerRow0/waitingPlayerButton"), "true");
    EXPECT_EQ(Value("visible playerRow0/readyButton"), "false");

    Peer& bea = JoinPeer("Bea");
    Peer& cid = JoinPeer("Cid");
    EXPECT_EQ(Value("children playerList"), "playerRow0 playerRow1 playerRow2 addButtonRow");
    EXPECT_EQ(Value("text playerRow1/nameInput"), "Bea");
    EXPECT_EQ(Value("text playerRow2/nameInput"), "Cid");
    EXPECT_EQ(Value("visible playerRow1/remoteIcone"), "true");
    EXPECT_EQ(Value("visible playerRow1/localIcone"), "false");
    EXPECT_EQ(ColourOf("playerRow0/colorButton"), kBlue);
    EXPECT_EQ(ColourOf("playerRow1/colorButton"), kGreen);
    EXPECT_EQ(ColourOf("playerRow2/colorButton"), kYellow);
    EXPECT_EQ(ColourOf("playerRow0"), LobbyPlayer::EvenRowColor);
    EXPECT_EQ(ColourOf("playerRow1"), LobbyPlayer::OddRowColor);
    EXPECT_EQ(ColourOf("playerRow2"), LobbyPlayer::EvenRowColor);
    EXPECT_EQ(Value("visible playerRow0/readyButton"), "true");
    EXPECT_EQ(Value("text playerRow0/readyButton"), "START");
    EXPECT_EQ(Value("text playerRow1/readyButton"), "...");
    EXPECT_EQ(Value("visible addPlayerButton"), "false") << "one player per device";

    // What the peers see of the host's row.
    PeerRow* hostRow = cid.RowInSlot(0);
    ASSERT_NE(hostRow, nullptr);
    EXPECT_EQ(hostRow->playerName.Get(), "Ann");
    EXPECT_EQ(hostRow->playerColor.Get(), (net::Color{0, 0, 1, 1}));
    EXPECT_EQ(bea.Rows().size(), 3u);

    // Back: hosting stops, the players' connections close.
    Ok("tap backButton");
    Run(0.3);
    EXPECT_EQ(Value("text statusInfo"), "Offline");
    EXPECT_EQ(Value("text hostInfo"), "None");
    EXPECT_EQ(Value("visible mainMenuPanel"), "true");
    EXPECT_EQ(Value("visible backButton"), "false");
    EXPECT_EQ(Value("children playerList"), "addButtonRow");
    EXPECT_TRUE(bea.Has("disconnected"));
    EXPECT_TRUE(cid.Has("disconnected"));
    EXPECT_TRUE(LobbyPlayer::_colorInUse.empty()) << "every colour is free again";
}

TEST_F(LobbyHost, ColoursGoRoundToTheFirstFreeAndStayWhenNoneIsFree) {
    HostGame("Ann");
    const char* names[] = {"P1", "P2", "P3", "P4", "P5"};
    for (const char* name : names) JoinPeer(name);
    const engine::Color expected[] = {kBlue, kGreen, kYellow, kRed, kBlack, kMagenta};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ColourOf("playerRow" + std::to_string(i) + "/colorButton"), expected[i]) << "row " << i;

    // All six are held: asking again changes nothing, and the host carries on.
    peers[4]->OwnRow()->SendColorChange();
    Run(0.3);
    EXPECT_EQ(ColourOf("playerRow5/colorButton"), kMagenta);
    EXPECT_EQ(LobbyPlayer::_colorInUse.size(), 6u);

    // Yellow is freed when its player leaves; black moves on past magenta, blue and green to it.
    peers[1]->session.StopClient();
    Run(0.3);
    EXPECT_EQ(Value("children playerList"), "playerRow0 playerRow1 playerRow2 playerRow3 playerRow4 addButtonRow");
    peers[3]->OwnRow()->SendColorChange();
    Run(0.3);
    EXPECT_EQ(ColourOf("playerRow3/colorButton"), kYellow) << "P4, once black";
    EXPECT_EQ(LobbyPlayer::_colorInUse.size(), 5u);
}

TEST_F(LobbyHost, TheHostKicksAPlayerWhoseConnectionCloses) {
    HostGame("Ann");
    Peer& bea = JoinPeer("Bea");
    Peer& cid = JoinPeer("Cid");
    // The host's only player cannot remove itself; it leaves with the back button.
    Ok("tap playerRow0/removePlayerButton");
    Run(0.3);
    EXPECT_EQ(Value("children playerList"), "playerRow0 playerRow1 playerRow2 addButtonRow");

    Ok("tap playerRow1/removePlayerButton");
    Run(0.5);
    EXPECT_TRUE(bea.Has("kicked"));
    EXPECT_TRUE(bea.Has("disconnected"));
    EXPECT_FALSE(bea.session.IsClientActive());
    EXPECT_EQ(Value("children playerList"), "playerRow0 playerRow1 addButtonRow");
    EXPECT_EQ(Value("text playerRow1/nameInput"), "Cid");
    EXPECT_EQ(ColourOf("playerRow1"), LobbyPlayer::OddRowColor) << "the rows are recoloured by their new places";
    EXPECT_FALSE(cid.Has("disconnected"));
    EXPECT_EQ(cid.Rows().size(), 2u);
}

TEST_F(LobbyHost, ASecondPlayerOnTheSameDeviceComesAndGoes) {
    OpenLobby("Ann");
    Lobby().Session()->Settings().lobby.maxPlayersPerConnection = 2;
    Ok("tap buttonCreateHost");
    Run(0.3);
    EXPECT_EQ(Value("visible addPlayerButton"), "true");
    Ok("tap addPlayerButton");
    Run(0.3);
    EXPECT_EQ(Value("children playerList"), "playerRow0 playerRow1 addButtonRow");
    EXPECT_EQ(Value("text playerRow1/nameInput"), "Ann1");
    EXPECT_EQ(Value("visible playerRow1/localIcone"), "true");
    EXPECT_EQ(Value("visible addPlayerButton"), "false") << "two players per device at most";
    EXPECT_EQ(Value("visible playerRow0/readyButton"), "true") << "two players are enough for a match";

    // With two of its own, a device may let one go; a ready one stays.
    Ok("tap playerRow0/readyButton");
    Run(0.2);
    Ok("tap playerRow0/removePlayerButton");
    Run(0.2);
    EXPECT_EQ(Value("children playerList"), "playerRow0 playerRow1 addButtonRow");
    Ok("tap playerRow1/removePlayerButton");
    Run(0.3);
    EXPECT_EQ(Value("children playerList"), "playerRow0 addButtonRow");
    EXPECT_EQ(Value("visible addPlayerButton"), "true");
    EXPECT_EQ(Value("visible playerRow0/waitingPlayerButton"), "true");
}

// Past six players the colours come round again, and every row carries its
// player's number so two blue players are told apart; the list turns pages.
TEST_F(LobbyHost, ALobbyOfMoreThanSixSharesColoursAndNumbersEveryRow) {
    HostGame("Ann");
    EXPECT_TRUE(Value("visible inputMaxPlayers") == "true") << "the host sets the size of its lobby";
    EXPECT_EQ(Value("text inputMaxPlayers"), "6");
    for (const char* refused : {"41", "1", "ten", ""}) {
        Ok(std::string("type inputMaxPlayers \"") + refused + "\"");
        EXPECT_EQ(Value("text inputMaxPlayers"), "6") << "refused: " << refused;
    }
    Ok("type inputMaxPlayers 8");
    EXPECT_EQ(Value("text inputMaxPlayers"), "8");

    for (int i = 1; i <= 7; ++i) JoinPeer("P" + std::to_string(i));
    Peer& ninth = JoinPeer("P8");
    EXPECT_FALSE(ninth.session.IsClientActive()) << "a lobby of eight is full with eight";
    ASSERT_EQ(Lobby().playerList->GetTotalPlayers(), 8);

    const engine::Color expected[] = {kBlue, kGreen, kYellow, kRed, kBlack, kMagenta, kBlue, kGreen};
    auto& rows = Lobby().playerList->_players;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(ColourOf("playerRow" + std::to_string(i) + "/colorButton"), expected[i]);
        EXPECT_EQ(Value("text playerRow" + std::to_string(i) + "/textMark"),
                  std::to_string(rows[size_t(i)]->Slot() + 1));
    }
    EXPECT_EQ(Value("text playerRow0/textMark"), "1");
    EXPECT_EQ(Value("text playerRow7/textMark"), "8");

    // Five rows to a page, starting on the page of the host's own row.
    EXPECT_EQ(Value("visible playerRow0/textMark"), "true");
    EXPECT_EQ(Value("visible playerRow5"), "false");
    EXPECT_EQ(Value("text textPlayerPage"), "1 / 2  (8)");
    Ok("tap buttonPlayerPageNext");
    EXPECT_EQ(Value("visible playerRow5"), "true");
    EXPECT_EQ(Value("visible playerRow0"), "false");

    // The lobby cannot shrink below the players in it; with five left the marks and pages go.
    Ok("type inputMaxPlayers 3");
    EXPECT_EQ(Value("text inputMaxPlayers"), "8");
    for (int i = 0; i < 3; ++i) peers[size_t(i)]->session.StopClient();
    Run(0.3);
    EXPECT_EQ(Value("visible playerRow0/textMark"), "false");
    EXPECT_EQ(Value("visible playerListPager"), "false");
}

// The multiplayer screen lists the last match reports and opens one with the link opener.
TEST_F(LobbyHost, TheLastReportsAreListedAndOpenWithTheLinkOpener) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kalova-list-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    LaunchSettings::Current().dataFolder = folder.string();
    OpenLobby("Ann");
    Ok("tap buttonReports");
    EXPECT_EQ(Value("text textReportsEmpty"), "No match report yet");
    EXPECT_EQ(Value("visible buttonClassPage"), "false") << "no class page before a match is kept";
    Ok("tap buttonCloseReports");

    MatchReport report;
    report.Begin("Ann 42", "2026-12-25 10:14:05");
    std::string error;
    std::string page = SaveMatchReport(report, "en", folder.string(), error);
    ASSERT_FALSE(page.empty()) << error;
    Ok("tap buttonReports");
    EXPECT_EQ(Value("text textReportsEmpty"), "");
    EXPECT_EQ(Value("text reportRow0/textReportRow0"), "match-2026-12-25-10-14-05-Ann-42");
    Ok("tap reportRow0");
    EXPECT_EQ(Value("url"), FileUrl(page));

    // The class page is made from the kept matches and opened the same way; one that cannot be
    // written is told in the dialog.
    Ok("tap buttonClassPage");
    const std::filesystem::path classPage = folder / "reports" / "class.html";
    EXPECT_EQ(Value("url"), FileUrl(classPage.string()));
    EXPECT_TRUE(std::filesystem::exists(folder / "reports" / "class.csv"));
    std::filesystem::remove(classPage);
    std::filesystem::create_directories(classPage / "in the way");
    Ok("tap buttonClassPage");
    EXPECT_EQ(Value("text textClassPageState"), "The class page could not be written.");
    LaunchSettings::Current().dataFolder.clear();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace kalova::testing

// Readiness and the start of a match: ready rows, the five-second countdown
// on every device, the change to the match scene and the player's id, name
// and colour handed to its play object.
#include <gtest/gtest.h>
#include <set>
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "multi/link/KeptMatch.h"
#include "multi/link/MatchRejoin.h"
#include "multi/lobby/LobbyTopPanel.h"
#include "multi/play/GamePlayer.h"
#include "multi/play/PlayerInfo.h"
#include "state/GameController.h"
#include "tests/multi/LobbyFixture.h"

namespace kalova::testing {
namespace {

using LobbyStart = LobbyFixture;

// What a restarted host would pick up follows the players, not only the questions: a player who went away
// is kept; one whose two minutes ran out is kept no more, though no question came since.
TEST_F(LobbyStart, APlayerWhoseTimeRanOutIsNotKeptForARestartedHost) {
    HostGame("Ann");
    Peer& bea = AddPeer();
    bea.session.Settings().deviceToken = "0123456789abcdef";
    bea.Join("lobby");
    Run(0.3);
    bea.OwnRow()->SendName("Bea");
    Ok("tap playerRow0/readyButton");
    bea.OwnRow()->SendReadyToBegin();
    Run(6);
    ASSERT_EQ(Value("scene"), "MultiPlayScene");
    Run(3.5); // the countdown, and the first question is out
    auto keptTokens = [] {
        std::set<std::string> tokens;
        if (auto kept = ReadKeptMatch())
            for (const KeptMatch::Player& p : kept->players) tokens.insert(p.token);
        return tokens;
    };
    ASSERT_EQ(keptTokens().count("0123456789abcdef"), 1u);

    bea.session.StopClient();
    Run(1);
    EXPECT_EQ(keptTokens().count("0123456789abcdef"), 1u) << "away, and kept";
    Run(MatchRejoin::kWindowSeconds + 1); // nobody answers meanwhile: no question comes
    EXPECT_EQ(keptTokens().count("0123456789abcdef"), 0u) << "gone for good, and not kept";
    EXPECT_EQ(keptTokens().size(), 1u) << "the host's own player still is";
}

// A host created on a profile that kept a match goes straight back into it: the other kept players sit in
// their seats, away, with their names, colours and points, until a device with one's token comes back.
TEST_F(LobbyStart, AKeptMatchIsPickedUpWithItsPlayersAwayInTheirSeatsUntilTheirDeviceReturns) {
    KeptMatch kept;
    kept.keptAt = engine::WallClock::Now();
    kept.mode = 0, kept.level = 1, kept.winScore = 10, kept.maxPlayers = 6, kept.questionNo = 5;
    kept.players = {{GameController::GetDeviceToken(), "Ann", 1, 0, 1},
                    {"0123456789abcdef", "Bea", 3, 1, 4},
                    {"fedcba9876543210", "Cai", 4, 2, 2}};
    KeepMatch(kept);

    HostGame("Ann");
    Run(1);
    ASSERT_EQ(Value("scene"), "MultiPlayScene");
    EXPECT_EQ(Value("text rankRow0"), "1) Bea [4] (away)");
    EXPECT_EQ(Value("text rankRow1"), "2) Cai [2] (away)");
    EXPECT_EQ(Value("text rankRow2"), "3) Ann [1]");
    EXPECT_EQ(ColourOf("rankRow0/rankMark"), kYellow);
    EXPECT_EQ(ColourOf("rankRow1/rankMark"), kRed);

    Peer& bea = AddPeer();
    bea.session.Settings().deviceToken = "0123456789abcdef";
    bea.Join("lobby");
    Run(1);
    EXPECT_EQ(Value("text rankRow0"), "1) Bea [4]") << "back in her seat with her points";
    EXPECT_EQ(Value("text rankRow1"), "2) Cai [2] (away)");
    EXPECT_EQ(ColourOf("rankRow0/rankMark"), kYellow);
}

TEST_F(LobbyStart, AllReadyCountsDownFromFourAndStartsTheMatch) {
    HostGame("Ann");
    Peer& bea = JoinPeer("Bea");
    Ok("tap playerRow0/readyButton");
    Run(0.2);
    EXPECT_EQ(Value("text playerRow0/readyButton"), "READY");
    EXPECT_EQ(ColourOf("playerRow0/readyButton"), LobbyPlayer::TransparentColor);
    EXPECT_EQ(Value("visible countdownPanel"), "false") << "one player is not ready yet";
    // The host's own remove button does nothing for a ready player.
    Ok("tap playerRow0/removePlayerButton");
    EXPECT_TRUE(bea.RowInSlot(0)->ReadyToBegin()) << "the others see the host ready";

    bea.OwnRow()->SendReadyToBegin();
    Run(0.2);
    EXPECT_EQ(Value("text playerRow1/readyButton"), "READY");
    EXPECT_EQ(Value("visible countdownPanel"), "true");
    EXPECT_EQ(Value("text UIText"), "Match Starting in 4");
    Run(1);
    EXPECT_EQ(Value("text UIText"), "Match Starting in 3");
    Run(3);
    EXPECT_EQ(Value("scene"), "MultiScene");
    Run(1);
    EXPECT_EQ(Value("scene"), "MultiPlayScene");

    // Every occupied row heard 4, 3, 2, 1, then 0 (a last -1 may come just before it).
    std::vector<int> heard = bea.OwnRow()->countdowns;
    ASSERT_GE(heard.size(), 5u);
    EXPECT_EQ(std::vector<int>(heard.begin(), heard.begin() + 5), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(heard.back(), 0);
    EXPECT_LE(heard.size(), 7u);
    EXPECT_TRUE(bea.Has("scene MultiPlayScene"));

    // The lobby makes room for the match: its panels go, the top panel waits for the back key.
    EXPECT_EQ(Value("visible lobbyPanel"), "false");
    EXPECT_EQ(Value("visible countdownPanel"), "false");
    EXPECT_EQ(Value("visible backButton"), "false");
    EXPECT_TRUE(Lobby().topPanel->isInGame);
    Ok("key Escape");
    EXPECT_EQ(Value("visible backButton"), "true");
    EXPECT_EQ(Value("text statusInfo"), "Localhost");

    // The host's own play object carries its lobby player's id, name and colour.
    PlayerInfo* own = nullptr;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        auto* info = o.GetComponent<PlayerInfo>();
        if (info && info->HasAuthority()) own = info;
    });
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->playerId.Get(), RowAt(0).playerId.Get());
    EXPECT_FALSE(own->playerId.Get().empty());
    EXPECT_EQ(own->playerName.Get(), "Ann");
    EXPECT_EQ(own->playerColor.Get(), (net::Color{0, 0, 1, 1}));

    // Any player's way back takes every device to the lobby: rows, names and colours kept, readiness reset.
    GamePlayer* ownPlayer = nullptr;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        auto* player = o.GetComponent<GamePlayer>();
        if (player && player->HasAuthority()) ownPlayer = player;
    });
    ASSERT_NE(ownPlayer, nullptr);
    ownPlayer->CmdChangeToLobbyScene();
    Run(0.3);
    EXPECT_EQ(Value("scene"), "MultiScene");
    EXPECT_TRUE(bea.Has("scene MultiScene"));
    EXPECT_EQ(Value("visible lobbyPanel"), "true");
    EXPECT_EQ(Value("visible backButton"), "true");
    EXPECT_FALSE(Lobby().topPanel->isInGame);
    EXPECT_EQ(Value("children playerList"), "playerRow0 playerRow1 addButtonRow");
    EXPECT_EQ(Value("text playerRow1/nameInput"), "Bea");
    EXPECT_EQ(ColourOf("playerRow1/colorButton"), kGreen);
    EXPECT_EQ(Value("text playerRow0/readyButton"), "START");
    EXPECT_EQ(Value("text playerRow1/readyButton"), "...");
    EXPECT_EQ(Value("visible buttonChange"), "true") << "the settings start again on the host";

    // A second match; this time the host leaves it through the top panel.
    Ok("tap playerRow0/readyButton");
    bea.OwnRow()->SendReadyToBegin();
    Run(6);
    ASSERT_EQ(Value("scene"), "MultiPlayScene");
    Ok("key Escape");
    Ok("tap backButton");
    Run(0.3);
    EXPECT_EQ(Value("scene"), "MultiScene");
    EXPECT_EQ(Value("visible mainMenuPanel"), "true");
    EXPECT_EQ(Value("text statusInfo"), "Offline");
    EXPECT_FALSE(Lobby().topPanel->isInGame);
    EXPECT_TRUE(bea.Has("disconnected"));
}

} // namespace
} // namespace kalova::testing

// Duels played through the driver on the real program, from the main menu to the history.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "tests/e2e/GameProcess.h"

using kalova::testing::GameProcess;
using kalova::testing::TempPrefs;

namespace {

// The clock is fixed because the history lines expected below carry its 10:00. Each test declares
// its TempPrefs before the game, so the process is destroyed first and the profile it works on
// after it.
GameProcess Start(const TempPrefs& prefs) {
    return GameProcess({"--headless", "--prefs", prefs.path, "--seed", "5", "--now", "2026-12-23 10:00:00"});
}

// From the main menu to the first question of a multiple-choice duel at level 1.
void EnterDuel(GameProcess& game) {
    game.Ok("tap buttonDuel");
    game.Ok("tap buttonModeChoice");
    game.Ok("tap 0");
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(game.Value("scene"), "DuelPlayScene");
    game.Ok("advance 3.1");
}

// Ten right answers for one half ("" player 1, "_2" player 2).
void WinGame(GameProcess& game, const std::string& suffix) {
    for (int i = 0; i < 10; ++i) {
        // The reply is read as one word and then the option's index, anew for each question. Index
        // 2 with suffix "_2" taps buttonC_2. An empty reply leaves option at -1, which the check
        // stops before it indexes the string.
        std::istringstream answer(game.Value("answer"));
        std::string text;
        int option = -1;
        answer >> text >> option;
        ASSERT_GE(option, 0);
        game.Ok(std::string("tap button") + "ABCD"[option] + suffix);
    }
    ASSERT_EQ(game.Value("visible panelFinish" + suffix), "true");
}

// Plays games won by the listed halves, then quits from player 1's finish panel.
void PlayDuel(GameProcess& game, const std::vector<std::string>& winners) {
    EnterDuel(game);
    for (size_t i = 0; i < winners.size(); ++i) {
        // Player 1's button starts the next game whichever half won the last. Two winners mean one
        // tap, before the second game.
        if (i > 0) game.Ok("tap buttonFinishAgain");
        WinGame(game, winners[i]);
    }
    game.Ok("tap buttonFinishQuit");
    ASSERT_EQ(game.Value("scene"), "DuelScene");
    // Ends on the main menu, where EnterDuel begins, so a test can play several duels in a row.
    game.Ok("tap buttonBack");
}

TEST(Duel, LeavingAtTwoToOneRecordsOneLineWithTheTwelveHourClock) {
    TempPrefs prefs;
    GameProcess game = Start(prefs);
    game.Ok("tap buttonDuel");
    game.Ok("tap buttonChange");
    game.Ok("type inputName1 \" Ann \"");
    game.Ok("tap buttonChange"); // the first name's Return closed the dialog
    game.Ok("type inputName2 Bob");
    game.Ok("tap buttonModeChoice");
    game.Ok("tap 0");
    game.Ok("advance 3.1");
    WinGame(game, "");
    game.Ok("tap buttonFinishAgain_2");
    WinGame(game, "_2");
    EXPECT_EQ(game.Value("text textFinishTitle"), "[Bob Win]") << "the second player wins in the table's words too";
    game.Ok("tap buttonFinishAgain");
    WinGame(game, "");
    EXPECT_EQ(game.Value("text textScore"), "2:1");
    EXPECT_EQ(game.Value("text textScore_2"), "1:2");

    // The clock moves from 10:00 to 21:05 before the quit, so 09:05 in the line shows that it
    // takes the time of leaving and writes the hour without a morning or evening mark.
    game.Ok("now \"2026-12-23 21:05:00\"");
    game.Ok("tap buttonFinishQuit_2");
    EXPECT_EQ(game.Value("scene"), "DuelScene");
    EXPECT_EQ(game.Value("pref-string duelHistory_0"), "[23/12/2026 09:05]<br>Ann vs Bob (2 : 1)");
    EXPECT_EQ(game.Value("pref-string duelHistory_1"), "");
    game.Ok("tap buttonHistory");
    EXPECT_EQ(game.Value("text historyRow0"), "[23/12/2026 09:05]<br>Ann vs Bob (2 : 1)");
}

TEST(Duel, LeavingAtNilNilRecordsNothing) {
    for (const char* yes : {"buttonPausedYes", "buttonPausedYes_2"}) {
        SCOPED_TRACE(yes);
        TempPrefs prefs;
        GameProcess game = Start(prefs);
        EnterDuel(game);
        game.Ok("key Escape");
        // The pause stops time, so the later check for 1 proves that leaving sets it going again.
        EXPECT_EQ(game.Value("state timeScale"), "0");
        game.Ok(std::string("tap ") + yes);
        EXPECT_EQ(game.Value("scene"), "DuelScene");
        EXPECT_EQ(game.Value("state timeScale"), "1");
        EXPECT_EQ(game.Value("pref-string duelHistory_0"), "");
    }
}

TEST(Duel, TheHistoryShowsThreeDuelsNewestFirstThenSevenEmptyRows) {
    TempPrefs prefs;
    GameProcess game = Start(prefs);
    PlayDuel(game, {""});
    PlayDuel(game, {"_2"});
    PlayDuel(game, {"", ""});
    game.Ok("tap buttonDuel");
    game.Ok("tap buttonHistory");
    // The tenth row exists, so the empty texts checked below belong to real rows.
    EXPECT_EQ(game.Value("count historyRow9"), "1");
    const char* expected[] = {"(2 : 0)", "(0 : 1)", "(1 : 0)"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game.Value("text historyRow" + std::to_string(i)),
                  std::string("[23/12/2026 10:00]<br>Player1 vs Player2 ") + expected[i])
            << i;
    }
    for (int i = 3; i < 10; ++i) EXPECT_EQ(game.Value("text historyRow" + std::to_string(i)), "") << i;
}

TEST(Duel, AnEleventhDuelDropsTheOldest) {
    TempPrefs prefs;
    GameProcess game = Start(prefs);
    // Slot 0 is the newest. The day is only a label here, 00 to 09: after one more duel row 1
    // shows label 00 and row 9 label 08, while 09 has dropped off.
    for (int i = 0; i < 10; ++i)
        game.Ok("set-pref-string duelHistory_" + std::to_string(i) + " \"[0" + std::to_string(i) +
                "/01/2026 01:00]<br>Old vs Duel (1 : 0)\"");
    PlayDuel(game, {"_2"});
    game.Ok("tap buttonDuel");
    game.Ok("tap buttonHistory");
    EXPECT_EQ(game.Value("text historyRow0"), "[23/12/2026 10:00]<br>Player1 vs Player2 (0 : 1)");
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(game.Value("text historyRow" + std::to_string(i)),
                  "[0" + std::to_string(i - 1) + "/01/2026 01:00]<br>Old vs Duel (1 : 0)")
            << i;
}

} // namespace

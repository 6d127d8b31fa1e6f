// Several children on one device: each keeps their own figures, a duel's
// answers go to the device's player who gave them, and a profile of an
// earlier build is the device's first player with everything it had.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include "app/PlayerProfiles.h"
#include "app/ProfileOpening.h"
#include "engine/PreferenceStore.h"
#include "engine/SqlitePreferenceStore.h"
#include "progress/AnswerLog.h"
#include "progress/ReportFiles.h"
#include "state/PlayerRoster.h"
#include "tests/duel/DuelPlayFixture.h"
#include "tests/engine/StoreTestSupport.h"

namespace kalova {
namespace {

// Runs the scenes on a profile in a temporary folder, through the commands inherited from the duel
// fixture. Tests call StartGame themselves, so that one of them can lay down an older profile
// first.
class Players : public testing::DuelPlayTest {
protected:
    // The current log and the roster are reached through static calls and would outlast the
    // fixture. Both are let go here, before the temporary folder is destroyed with the other
    // members.
    void TearDown() override {
        DuelPlayTest::TearDown();
        AnswerLog::SetCurrent(nullptr);
        PlayerRoster::Stop();
    }
    // The game started on the profile at `first`, as main() starts it.
    void StartGame() {
        // A failed ASSERT leaves just this function, without starting the players, and the test
        // body runs on; the first failure reported is the one to read.
        std::string error;
        ASSERT_TRUE(OpenProfile(first, error)) << error;
        StartPlayers(first);
    }
    // Saves the current log's page under the name of whoever is playing and returns its text. The
    // heading's time is fixed at 0, so look for names in it rather than for today's figures.
    std::string Report() {
        const std::string path = folder.File("report.html");
        std::string error;
        EXPECT_TRUE(SaveHtmlReport(*AnswerLog::Current(), {"en", GameController::GetUserName(), 0, DailyGoal{}}, path, error));
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    storetest::TempFolder folder;
    std::string first = folder.File("prefs.db");
};

TEST_F(Players, AnEarlierBuildsProfileIsTheFirstPlayerWithEverythingItHad) {
    {
        auto store = engine::OpenSqlitePreferenceStore(first);
        ASSERT_TRUE(store->SetString("userName", "Ana") && store->SetInt("userCoin", 120) &&
                    store->SetInt("scoreChoice_2", 51000) && store->SetInt("calmChoice_3", 7));
        // The log has to be current before the event is published, and is let go again below
        // before StartGame opens the same file.
        AnswerLog::SetCurrent(AnswerLog::Open(first));
        AnswerEvent e;
        e.player = "Ana";
        e.form = 8;
        e.correct = true;
        e.milliseconds = 2000;
        AnswerEvents::Publish(e);
        AnswerLog::SetCurrent(nullptr);
    }
    StartGame();
    EXPECT_EQ(Value("players"), "0 Ana");
    Load("MenuScene");
    EXPECT_EQ(Value("text textUserName"), "Ana");
    EXPECT_EQ(Value("text textUserCoin"), "120");
    Load("ProgressScene");
    EXPECT_NE(Value("text operationCell0_2").find("(1)"), std::string::npos);

    // A second child comes and goes; the first child's keys are what they were.
    Load("MenuScene");
    EXPECT_EQ(Value("add-player Budi"), "1");
    Ok("choose-player 1");
    EXPECT_EQ(Value("text textUserName"), "Budi");
    EXPECT_EQ(Value("text textUserCoin"), "0");
    // The same key that holds 51000 for Ana reads 0 for Budi, so the two must not share a place in
    // the store.
    EXPECT_EQ(Value("pref-int scoreChoice_2"), "0");
    Ok("choose-player 0");
    for (auto [key, value] : {std::pair{"userCoin", "120"}, {"scoreChoice_2", "51000"}, {"calmChoice_3", "7"}})
        EXPECT_EQ(Value(std::string("pref-int ") + key), value) << key;
    EXPECT_EQ(Value("pref-string userName"), "Ana");
    EXPECT_EQ(Value("text textUserCoin"), "120");
}

TEST_F(Players, EachKeepsTheirOwnFiguresAndADuelsAnswersGoToWhoGaveThem) {
    StartGame();
    GameController::SetUserName("Ana");
    ASSERT_EQ(PlayerRoster::Add("Budi"), 1);
    GameController::SetPlayer1("Ana");
    GameController::SetPlayer2("Budi");
    StartDuel(QuestionMode::TrueFalse);
    AnswerRight(0);
    AnswerRight(0);
    AnswerWrong(1); // Budi waits for the next question
    // Ana's right answer ends the question Budi missed and brings a new one for Budi to answer. In
    // all Ana gives three right answers, Budi one wrong and one right.
    AnswerRight(0);
    AnswerRight(1);

    Load("ProgressScene");
    EXPECT_NE(Value("text operationCell0_2").find("100% "), std::string::npos) << "Ana's three right answers";
    EXPECT_NE(Value("text operationCell0_2").find("(3)"), std::string::npos);
    EXPECT_EQ(Value("text missRow0"), "No misses yet.");
    const std::string anas = Report();
    EXPECT_NE(anas.find("Kalova progress report \u2013 Ana"), std::string::npos);
    EXPECT_EQ(anas.find("Budi"), std::string::npos) << "nothing of Budi's on Ana's page";

    ASSERT_TRUE(PlayerRoster::Choose(1));
    Load("ProgressScene");
    EXPECT_NE(Value("text operationCell0_2").find("50% "), std::string::npos) << "Budi's one of two";
    EXPECT_NE(Value("text operationCell0_2").find("(2)"), std::string::npos);
    // Budi has a single miss, so the first row is filled and the second empty.
    EXPECT_NE(Value("text missRow0"), "No misses yet.");
    EXPECT_EQ(Value("text missRow1"), "");
    const std::string budis = Report();
    EXPECT_NE(budis.find("Kalova progress report \u2013 Budi"), std::string::npos);
}

TEST_F(Players, ANewPlayerNeedsANameOfTheirOwnAndTheDeviceHasRoomForSix) {
    StartGame();
    GameController::SetUserName("Ana");
    struct Case {
        const char* name;
        int index;
    };
    // The cases run in order on one roster that grows as they go. Ana holds index 0, so Budi gets
    // 1 and Fajar 5; the second Budi is refused as a repeat, and Gita because six are there.
    const std::vector<Case> cases{{"", -1},     {"Ana", -1},  {"Budi", 1},  {"Budi", -1},
                                  {"Citra", 2}, {"Dewi", 3},  {"Eka", 4},   {"Fajar", 5}, {"Gita", -1}};
    for (const Case& c : cases) EXPECT_EQ(PlayerRoster::Add(c.name), c.index) << c.name;
    Load("MenuScene");
    Ok("tap buttonPlayers");
    // Adding players does not switch to them: the tick is still on Ana.
    EXPECT_EQ(Value("text textPlayer0"), "\u2713 Ana");
    EXPECT_EQ(Value("text textPlayer5"), "Fajar");
    EXPECT_EQ(Value("visible buttonNewPlayer"), "false");
    Ok("tap buttonPlayer2");
    EXPECT_EQ(Value("state userName"), "Citra");
}

// The others are one tap away on the menu, each a chip of their name; the one
// playing has none, and a device of one player shows the menu as before.
TEST_F(Players, AChipOfAnotherPlayerOnTheMenuSwitchesToThemInOneTap) {
    StartGame();
    GameController::SetUserName("Ana");
    Load("MenuScene");
    // Do gives the raw reply, which tells a chip that does not exist from one that is hidden.
    EXPECT_EQ(Do("visible buttonSwitchPlayer0"), "err no buttonSwitchPlayer0") << "one player: no chip";
    ASSERT_EQ(PlayerRoster::Add("Budi"), 1);
    ASSERT_EQ(PlayerRoster::Add("citra"), 2);
    ASSERT_TRUE(PlayerRoster::Choose(0));
    Load("MenuScene");
    // The index is the player's place in the roster, not the chip's place on the menu: while citra
    // plays, the chips are 0 and 1. The initial is a capital even where the name starts with a
    // small letter.
    struct Chip {
        const char* index;
        const char* name;
        const char* initial;
    };
    struct Turn {
        std::string playing;
        std::vector<Chip> chips;
        std::string tapped;
    };
    const std::vector<Turn> turns{
        {"Ana", {{"1", "Budi", "B"}, {"2", "citra", "C"}}, "2"},
        {"citra", {{"0", "Ana", "A"}, {"1", "Budi", "B"}}, "1"},
    };
    // No scene is loaded between turns, so the tap itself has to bring the menu up to date. Ana
    // taps 2, citra taps 1, and Budi is checked after the loop.
    for (const auto& [playing, chips, tapped] : turns) {
        SCOPED_TRACE(playing);
        EXPECT_EQ(Value("text textUserName"), playing);
        const std::string own = "buttonSwitchPlayer" + std::to_string(PlayerRoster::Current());
        EXPECT_EQ(Do("visible " + own), "err no " + own);
        for (const Chip& chip : chips) {
            EXPECT_EQ(Value(std::string("text textSwitchPlayer") + chip.index), chip.name);
            EXPECT_EQ(Value(std::string("text buttonSwitchPlayer") + chip.index + "/Badge/textSwitchInitial"),
                      chip.initial);
        }
        Ok("tap buttonSwitchPlayer" + tapped);
    }
    EXPECT_EQ(Value("state userName"), "Budi");
    EXPECT_EQ(Value("text textUserName"), "Budi");
    // By keyboard: the ring reaches a chip with Tab and Return switches.
    for (int i = 0; i < 40 && Value("focus") != "buttonSwitchPlayer0"; ++i) Ok("key Tab");
    // The search gives up after 40 Tabs, so a ring that misses the chip fails here instead of
    // looping on, and the ASSERT keeps Return from pressing whatever else has the focus.
    ASSERT_EQ(Value("focus"), "buttonSwitchPlayer0");
    Ok("key Return");
    EXPECT_EQ(Value("text textUserName"), "Ana");
    // The change-name dialog still opens from the name card.
    Ok("tap buttonPlayerInfo");
    EXPECT_EQ(Value("visible panelPlayerInfo"), "true");
}

} // namespace
} // namespace kalova

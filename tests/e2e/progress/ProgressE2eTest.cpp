// Answers given on every screen of the real program reach its progress
// screen and its CSV export: single-player runs, duels for each player by
// name, and a network match on each device for its own player.
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/match/MatchTable.h"
#include "tests/e2e/progress/RunProgram.h"
#include "tests/e2e/single/SingleRun.h"

namespace kalova::testing {
namespace {

// The CSV rows of a profile, header first.
std::vector<std::string> ExportRows(const std::string& prefs) {
    // The export is written beside the profile, inside the test's own folder. A failed export does
    // not stop the test here; the callers' checks on the rows then fail as well.
    const std::string csv = prefs + ".csv";
    EXPECT_EQ(RunProgram({KALOVA_BINARY, "--prefs", prefs, "--export-progress", csv}), 0);
    std::ifstream in(csv);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

// The rows whose screen and player are these.
int Count(const std::vector<std::string>& rows, const std::string& screenAndPlayer) {
    int n = 0;
    // The commas on both sides make the text match whole fields: `single,Player,input,1` does not
    // count a row of level 10. Callers may add further neighbouring columns, such as mode and
    // level. A row adds at most one.
    for (const std::string& row : rows) n += row.find("," + screenAndPlayer + ",") != std::string::npos;
    return n;
}

// From the menu, one duel question of level 1 in multiple choice between
// the two names (as the driver's words): the second misses, the first is
// right; then back to the menu.
void DuelOneQuestion(GameProcess& game, const std::string& first, const std::string& second) {
    game.Ok("tap buttonDuel");
    game.Ok("tap buttonChange");
    game.Ok("type inputName1 " + first);
    game.Ok("tap buttonChange"); // the first name's Return closed the dialog
    game.Ok("type inputName2 " + second);
    game.Ok("tap buttonModeChoice");
    game.Ok("tap 0");
    game.Ok("advance 3.1");
    std::istringstream answer(game.Value("answer"));
    std::string text;
    int option = 0;
    answer >> text >> option;
    game.Ok(std::string("tap button") + "ABCD"[(option + 1) % 4] + "_2");
    game.Ok(std::string("tap button") + "ABCD"[option]);
    game.Ok("key Escape");
    game.Ok("tap buttonPausedYes");
    game.Ok("tap buttonBack");
}

TEST(ProgressE2e, SingleRunsAndDuelsOfBothPlayersAreOnTheProgressScreenAndInTheExport) {
    TempPrefs prefs;
    {
        GameProcess game = StartSingle(prefs);
        EnterPlay(game, 1, 0);
        AnswerWrong(game, 1);
        AnswerRight(game, 1);
        AnswerRight(game, 1);
        game.Ok("tap buttonBack");
        game.Ok("tap buttonPausedYes");
        game.Ok("tap buttonBack");
        game.Ok("tap buttonBack");
        ASSERT_EQ(game.Value("scene"), "MenuScene");

        DuelOneQuestion(game, "Ann", "\"Bo, B\"");
        ASSERT_EQ(game.Value("scene"), "MenuScene");

        game.Ok("tap buttonProgress");
        EXPECT_EQ(game.Value("scene"), "ProgressScene");
        const std::string all = game.Value("text operationCell0_2");
        EXPECT_NE(all.find("(5)"), std::string::npos) << all; // three additions in the run, two in the duel
        EXPECT_NE(game.Value("text missRow0"), "No misses yet.");
        game.Ok("quit");
    }
    const std::vector<std::string> rows = ExportRows(prefs.path);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "time,screen,player,mode,level,form,question,expected,given,correct,ms,practice,answers");
    EXPECT_EQ(Count(rows, "single,Player,input,1"), 3);
    EXPECT_EQ(Count(rows, "duel,Ann,choice,1,0"), 1);
    EXPECT_EQ(Count(rows, "duel,\"Bo, B\",choice,1,0"), 1);
    EXPECT_NE(rows[1].find(",0,"), std::string::npos) << "the first answer was wrong: " << rows[1];
}

// Two children on one device: a duel between them, and each one's export
// and progress screen hold only their own answers, in the next run too.
TEST(ProgressE2e, TwoPlayersOfOneDeviceKeepTheirOwnAnswersAndADuelIsSplitBetweenThem) {
    TempPrefs prefs;
    {
        GameProcess game = StartSingle(prefs);
        game.Ok("tap buttonPlayerInfo");
        game.Ok("type inputUserName Ann");
        EXPECT_EQ(game.Value("add-player Budi"), "1");
        EnterPlay(game, 1, 0); // Ann's run: one miss, one right
        AnswerWrong(game, 1);
        AnswerRight(game, 1);
        game.Ok("tap buttonBack");
        game.Ok("tap buttonPausedYes");
        game.Ok("tap buttonBack");
        game.Ok("tap buttonBack");
        DuelOneQuestion(game, "Ann", "Budi");
        game.Ok("choose-player 1");
        EXPECT_EQ(game.Value("text textUserName"), "Budi");
        game.Ok("quit");
    }
    {
        // The next start goes on with Budi: his one duel answer, a miss.
        GameProcess game = StartSingle(prefs);
        EXPECT_EQ(game.Value("players"), "1 Ann Budi");
        game.Ok("tap buttonProgress");
        EXPECT_NE(game.Value("text operationCell0_2").find("0% "), std::string::npos);
        EXPECT_NE(game.Value("text operationCell0_2").find("(1)"), std::string::npos);
        game.Ok("tap buttonBack");
        game.Ok("choose-player 0");
        game.Ok("tap buttonProgress");
        EXPECT_NE(game.Value("text operationCell0_2").find("(3)"), std::string::npos) << "Ann's run and duel";
        game.Ok("quit");
    }
    const std::vector<std::string> ann = ExportRows(prefs.path);
    ASSERT_EQ(ann.size(), 4u);
    EXPECT_EQ(Count(ann, "single,Ann,input,1"), 2);
    EXPECT_EQ(Count(ann, "duel,Ann,choice,1,0"), 1);
    EXPECT_EQ(Count(ann, "duel,Budi,choice,1,0"), 0);
    const std::vector<std::string> budi = ExportRows(prefs.folder + "/prefs-player-2.db");
    ASSERT_EQ(budi.size(), 2u);
    EXPECT_EQ(Count(budi, "duel,Budi,choice,1,0"), 1);
}

// The daily goal on the menu over four days of the real program, one a run:
// reached twice in a row, then a day missed, which starts the row again.
TEST(ProgressE2e, TheDailyGoalAndTheDaysInARowFollowTheCalendar) {
    TempPrefs prefs;
    struct Day {
        const char* now;
        int answers;
        const char* before;
        const char* after;
    };
    const Day days[] = {
        {"2026-12-21 17:00:00", 5, "Today: 0 / 5 answers", "\u2713 Goal reached: 5 / 5 answers \u00B7 1 day in a row"},
        {"2026-12-22 08:00:00", 6, "Today: 0 / 5 answers \u00B7 1 day in a row",
         "\u2713 Goal reached: 6 / 5 answers \u00B7 2 days in a row"},
        {"2026-12-24 19:30:00", 3, "Today: 0 / 5 answers", "Today: 3 / 5 answers"},
        {"2026-12-24 23:59:00", 2, "Today: 3 / 5 answers", "\u2713 Goal reached: 5 / 5 answers \u00B7 1 day in a row"},
    };
    for (const Day& day : days) {
        GameProcess game({"--headless", "--prefs", prefs.path, "--seed", "7", "--now", day.now});
        if (&day == &days[0]) { // a parent sets the goal once: 20 answers down to 5
            game.Ok("tap buttonGoal");
            for (int i = 0; i < 3; ++i) game.Ok("tap buttonGoalLess");
            EXPECT_EQ(game.Value("text textGoalAmount"), "5 answers");
            game.Ok("tap buttonCloseGoal");
        }
        // The answers are read by a thread at start; the line follows once they are.
        const std::string shown = game.Send("until text textGoal \"" + std::string(day.before) + "\" 20");
        EXPECT_EQ(shown, "ok") << day.now << ": " << game.Value("text textGoal");
        EnterPlay(game, 0, 0);
        for (int i = 0; i < day.answers; ++i) AnswerRight(game, 0);
        game.Ok("tap buttonBack");
        game.Ok("tap buttonPausedYes");
        game.Ok("tap buttonBack");
        game.Ok("tap buttonBack");
        ASSERT_EQ(game.Value("scene"), "MenuScene");
        EXPECT_EQ(game.Value("text textGoal"), day.after) << day.now;
        game.Ok("quit");
    }
}

TEST(ProgressE2e, EachDeviceOfANetworkMatchKeepsTheAnswersOfItsOwnPlayer) {
    MatchTable table({"Ann", "Budi"});
    table.OpenLobby();
    table.Settings(0, 2, 2);
    table.StartMatch();
    table.Answer(1, false);
    table.Answer(0, true);
    table.UntilQuestion(2);
    table.Answer(1, true);
    table.UntilQuestion(3);
    for (size_t i = 0; i < table.size(); ++i) table[i].Ok("quit");
    const std::vector<std::string> host = ExportRows(table.Prefs(0)), client = ExportRows(table.Prefs(1));
    EXPECT_EQ(Count(host, "multi,Ann,choice,3"), 1);
    EXPECT_EQ(Count(host, "multi,Budi,choice,3"), 0);
    EXPECT_EQ(Count(client, "multi,Budi,choice,3"), 2);
    EXPECT_EQ(Count(client, "multi,Ann,choice,3"), 0);

    // Budi has played only as a client: his progress screen shows his two
    // answers, by operation too, since the host sends each question's form.
    GameProcess budi({"--headless", "--prefs", table.Prefs(1)});
    budi.Ok("tap buttonProgress");
    EXPECT_EQ(budi.Value("text textPlotEmpty"), "");
    int answers = 0;
    for (int op = 0; op < 7; ++op) {
        const std::string cell = budi.Value("text operationCell" + std::to_string(op) + "_2");
        const size_t open = cell.find('(');
        if (open != std::string::npos) answers += std::stoi(cell.substr(open + 1));
    }
    EXPECT_EQ(answers, 2);
    budi.Ok("quit");
}

TEST(ProgressE2e, AnAnswerWhoseResultWasShownSurvivesTheProgramBeingKilled) {
    TempPrefs prefs;
    {
        GameProcess game = StartSingle(prefs);
        EnterPlay(game, 0, 0);
        AnswerWrong(game, 0);
        EXPECT_EQ(game.Value("text textMessage"), "Incorrect!");
        // SIGKILL cannot be caught, so no shutdown code can save anything. The row found later
        // must have been stored by the time the result was shown.
        kill(game.pid(), SIGKILL);
        // Waiting makes sure that the killed process is gone before the export opens the same
        // profile.
        game.WaitExit();
    }
    const std::vector<std::string> rows = ExportRows(prefs.path);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[1].find(",single,Player,choice,1,0,"), std::string::npos) << rows[1];
}

TEST(ProgressE2e, AnExportThatCannotBeWrittenSaysSoAndFails) {
    TempPrefs prefs;
    // The folder `no/such` does not exist, so the file cannot be created and the exit status is 1.
    // In the next call the folder exists but the language is not accepted, which gives 2.
    EXPECT_EQ(RunProgram({KALOVA_BINARY, "--prefs", prefs.path, "--export-progress", prefs.folder + "/no/such/x.csv"}),
              1);
    EXPECT_EQ(
        RunProgram({KALOVA_BINARY, "--prefs", prefs.path, "--export-report", prefs.folder + "/r.html", "--lang", "fr"}),
        2);
}

} // namespace
} // namespace kalova::testing

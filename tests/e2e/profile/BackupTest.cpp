// `kalova --backup PATH` as a parent uses it: while the child plays, the
// copy holds everything kept so far in one file that plays on its own,
// wherever it is put; and it never writes over a document.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/profile/ProfileRuns.h"
#include "tests/e2e/progress/RunProgram.h"
#include "tests/e2e/single/SingleRun.h"
#include "tests/engine/StoreTestSupport.h"

namespace kalova::testing {
namespace {
namespace fs = std::filesystem;

int Backup(const std::string& prefs, const std::string& copy) {
    return RunProgram({KALOVA_BINARY, "--prefs", prefs, "--backup", copy});
}

TEST(Backup, ACopyMadeWhileTheGamePlaysHoldsWhatWasKeptAndPlaysOnItsOwnElsewhere) {
    TempPrefs prefs;
    const std::string copy = prefs.folder + "/copy.db";
    int coins = 0;
    {
        GameProcess game = StartSingle(prefs);
        game.Ok("tap buttonChestCommon");
        game.Ok("tap buttonOpenChest");
        coins = std::stoi(game.Value("text textChestOpenCoin"));
        game.Ok("tap buttonCloseChestOpen");
        EnterPlay(game, 0, 0);
        AnswerWrong(game, 0);
        AnswerRight(game, 0);
        AnswerRight(game, 0);
        // The game's writer commits within milliseconds; until then the answers are its journal's alone.
        int kept = 0;
        for (int tries = 0; tries < 100 && kept < 3; ++tries) {
            ASSERT_EQ(Backup(prefs.path, copy), 0);
            kept = ExportedAnswers(copy);
        }
        EXPECT_EQ(kept, 3);
        kill(game.pid(), SIGKILL);
        game.WaitExit();
    }
    EXPECT_FALSE(fs::exists(copy + "-wal")) << "one file";
    const std::string moved = prefs.folder + "/elsewhere/prefs.db";
    fs::create_directories(prefs.folder + "/elsewhere");
    fs::copy_file(copy, moved);
    EXPECT_EQ(ExportedAnswers(moved), 3);
    GameProcess restored({"--headless", "--prefs", moved, "--now", "2026-12-23 10:00:00"});
    restored.Ok("advance 0.05");
    EXPECT_EQ(restored.Value("drawn textUserCoin"), std::to_string(coins));
    EXPECT_EQ(restored.Value("drawn textTimeChest"), "1h");
}

TEST(Backup, NeverWritesOverADocumentNorOverTheProfileItself) {
    TempPrefs prefs;
    {
        GameProcess game = StartSingle(prefs);
        game.Ok("set-pref-int userCoin 12");
    }
    const std::string letter = prefs.folder + "/letter.txt";
    storetest::WriteBytes(letter, "Dear Sari");
    EXPECT_EQ(Backup(prefs.path, letter), 2);
    EXPECT_EQ(storetest::ReadBytes(letter), "Dear Sari");
    EXPECT_EQ(Backup(prefs.path, prefs.path), 2);
    // An earlier copy is replaced.
    const std::string copy = prefs.folder + "/copy.db";
    ASSERT_EQ(Backup(prefs.path, copy), 0);
    {
        GameProcess game = StartSingle(prefs);
        game.Ok("set-pref-int userCoin 40");
    }
    ASSERT_EQ(Backup(prefs.path, copy), 0);
    GameProcess restored({"--headless", "--prefs", copy});
    EXPECT_EQ(restored.Value("pref-int userCoin"), "40");
}

// Plays `answers` answers of the first level, the first one wrong, and goes back to the menu.
void PlayAnswers(GameProcess& game, int answers) {
    EnterPlay(game, 0, 0);
    AnswerWrong(game, 0);
    for (int i = 1; i < answers; ++i) AnswerRight(game, 0);
    game.Ok("tap buttonBack");
    game.Ok("tap buttonPausedYes");
    game.Ok("tap buttonBack");
    game.Ok("tap buttonBack");
}

// Two children on one device, the second still playing: the backup holds
// both, each with their own coins and answers, and the folder it is in,
// moved to another computer, plays on with both.
TEST(Backup, KeepsEveryPlayerOfTheDeviceWhileOnePlays) {
    TempPrefs prefs;
    const std::string copy = prefs.folder + "/backups/kalova.db";
    fs::create_directories(prefs.folder + "/backups");
    GameProcess game = StartSingle(prefs);
    game.Ok("tap buttonPlayerInfo");
    game.Ok("type inputUserName Ann");
    game.Ok("set-pref-int userCoin 12");
    PlayAnswers(game, 2);
    EXPECT_EQ(game.Value("add-player Budi"), "1");
    game.Ok("choose-player 1");
    game.Ok("set-pref-int userCoin 30");
    PlayAnswers(game, 3);
    // Budi's writer commits within milliseconds; until then his answers are his journal's alone.
    int kept = 0;
    for (int tries = 0; tries < 100 && kept < 3; ++tries) {
        ASSERT_EQ(Backup(prefs.path, copy), 0);
        kept = ExportedAnswers(copy); // of the player chosen last: Budi
    }
    EXPECT_EQ(kept, 3);
    kill(game.pid(), SIGKILL);
    game.WaitExit();

    const std::string moved = prefs.folder + "/elsewhere";
    fs::create_directories(moved);
    for (const auto& file : fs::directory_iterator(prefs.folder + "/backups"))
        if (file.path().extension() == ".db") fs::copy_file(file.path(), moved / file.path().filename());
    fs::remove_all(prefs.folder + "/backups");
    const std::string restored = moved + "/kalova.db";
    {
        GameProcess again({"--headless", "--prefs", restored});
        EXPECT_EQ(again.Value("players"), "1 Ann Budi");
        again.Ok("advance 0.05");
        EXPECT_EQ(again.Value("drawn textUserCoin"), "30");
        again.Ok("choose-player 0");
        again.Ok("advance 0.05");
        EXPECT_EQ(again.Value("drawn textUserName"), "Ann");
        EXPECT_EQ(again.Value("drawn textUserCoin"), "12");
        again.Ok("quit");
    }
    EXPECT_EQ(ExportedAnswers(restored), 2) << "Ann's, chosen last";
}

// The copies of the other players go beside PATH; a document in the way
// of one stops the whole backup before anything is written.
TEST(Backup, ADocumentWhereAnotherPlayersCopyWouldGoStopsItBeforeAnythingIsWritten) {
    TempPrefs prefs;
    {
        GameProcess game = StartSingle(prefs);
        EXPECT_EQ(game.Value("add-player Budi"), "1");
    }
    const std::string copy = prefs.folder + "/copy.db";
    const std::string letter = prefs.folder + "/copy-player-2.db";
    storetest::WriteBytes(letter, "Dear Sari");
    EXPECT_EQ(Backup(prefs.path, copy), 2);
    EXPECT_EQ(storetest::ReadBytes(letter), "Dear Sari");
    EXPECT_FALSE(fs::exists(copy));
    // Nor may a copy go over another player's own profile.
    EXPECT_EQ(Backup(prefs.path, prefs.folder + "/prefs-player-2.db"), 2);
}

} // namespace
} // namespace kalova::testing

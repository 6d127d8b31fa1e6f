// The profile path as a player passes it: what is not a profile is refused
// and left alone; a profile that cannot be kept is told in the game's own
// dialog, once, and the game plays on.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include "tests/e2e/GameProcess.h"
#include "tests/engine/StoreTestSupport.h"

using kalova::testing::GameProcess;
using kalova::testing::TempPrefs;
namespace fs = std::filesystem;

namespace {

// Runs the real binary against places where a profile cannot be kept, and checks what it reports
// and what is left on disk. Refusals go through RunGame, a one-shot run from the shell that yields
// an exit status and the error text. The other tests hold a live GameProcess and send it commands,
// most of them through ExpectOneNoticeAndPlayOn, which reads the notice, closes it and then opens
// a chest. Where a test needs an existing profile, a first process writes it and ends before the
// game under test starts.
struct Outcome {
    int status;
    std::string err;
};

// The options and the error file reach the shell unquoted, so neither may hold spaces or shell
// characters. A game that does not quit by itself is ended by timeout after 60 seconds, which
// gives status 124.
Outcome RunGame(const std::string& options, const std::string& errFile) {
    const std::string command =
        "timeout 60 " + std::string(KALOVA_BINARY) + " --headless " + options + " </dev/null >/dev/null 2>" + errFile;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: a game that exits with 2 arrives as
    // 512 on Linux, and WEXITSTATUS turns it back into 2.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, storetest::ReadBytes(errFile)};
}

TEST(ProfilePath, AFolderOrAnotherProgramsFileIsRefusedAndLeftUntouched) {
    TempPrefs prefs;
    // A subfolder, so that err.txt, written beside it on each run, stays out of the snapshots.
    const fs::path home = prefs.folder + "/home";
    fs::create_directories(home / "Documents");
    std::ofstream(home / "Documents/letter.txt") << "Dear Sari";
    std::ofstream(home / "notes.txt") << "shopping: rice, eggs\n";
    sqlite3* recipes = nullptr;
    sqlite3_open((home / "recipes.db").c_str(), &recipes);
    sqlite3_exec(recipes, "CREATE TABLE recipe (name TEXT); INSERT INTO recipe VALUES ('soto')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(recipes);
    // Another program's file with a table named as the game's: refused all the same.
    sqlite3* theirs = nullptr;
    sqlite3_open((home / "theirs.db").c_str(), &theirs);
    sqlite3_exec(theirs, "CREATE TABLE preference (name TEXT); INSERT INTO preference VALUES ('x')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(theirs);
    // Taken once, after both databases are closed, and compared after each of the four runs, so a
    // difference left by one run shows in the later ones too.
    const auto before = storetest::Snapshot(home);

    for (const fs::path& target : {home / "Documents", home / "notes.txt", home / "recipes.db", home / "theirs.db"}) {
        SCOPED_TRACE(target);
        Outcome run = RunGame("--prefs " + target.string(), prefs.folder + "/err.txt");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("kalova: cannot keep the profile in " + target.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Nothing was changed there"), std::string::npos) << run.err;
        EXPECT_EQ(storetest::Snapshot(home), before);
    }
}

// One notice, then the game goes on: a chest still pays for this session.
void ExpectOneNoticeAndPlayOn(GameProcess& game, const std::string& message) {
    game.Ok("advance 0.05");
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_EQ(game.Value("drawn textNoticeMessage"), message);
    EXPECT_EQ(game.Value("drawn textNoticeTitle"), "Your progress");
    game.Ok("tap buttonCloseNotice");
    game.Ok("tap buttonChestCommon");
    game.Ok("tap buttonOpenChest");
    EXPECT_EQ(game.Value("visible panelChestOpen"), "true");
    EXPECT_NE(game.Value("pref-int userCoin"), "0");
    game.Ok("advance 1");
    // Send gives the whole reply, "err" included, which is what is expected here.
    EXPECT_EQ(game.Send("drawn textNoticeMessage"), "err not on screen textNoticeMessage") << "told once";
}

const char* kNotKept = "Your progress cannot be saved on this device: there is no folder the game may write to. You "
                       "can play, but what you win or change now is lost when the game closes.";

TEST(ProfilePath, WithoutAHomeFolderTheGameSaysItKeepsNothing) {
    // The game inherits this environment, so both variables must go before it is started; they
    // stay unset for the rest of the test process.
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    GameProcess game({"--headless", "--now", "2026-12-23 10:00:00"});
    ExpectOneNoticeAndPlayOn(game, kNotKept);
}

TEST(ProfilePath, AFolderThatCannotBeWrittenSaysItKeepsNothing) {
    // Not even the super-user may make a folder here.
    GameProcess game({"--headless", "--prefs", "/proc/self/kalova/prefs.db", "--now", "2026-12-23 10:00:00"});
    ExpectOneNoticeAndPlayOn(game, kNotKept);
}

// In the launcher, sh receives the profile's folder as $0 and the game's command line as $@. The
// folder is first bound onto itself to become a mount point, which can then be remounted read-only
// without touching the rest of the disk.
TEST(ProfilePath, OnADiskThatTakesNoWritesTheProfileIsShownAndTheNoticeIsInItsLanguage) {
    if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "needs mount namespaces";
    TempPrefs prefs;
    {
        GameProcess setup({"--headless", "--prefs", prefs.path});
        setup.Ok("set-pref-string Language id");
        setup.Ok("set-pref-int userCoin 30");
    }
    // The profile's folder mounted read-only in a namespace of the game's own.
    GameProcess game({"--headless", "--prefs", prefs.path, "--now", "2026-12-23 10:00:00"},
                     {"unshare", "-m", "sh", "-c",
                      R"(mount --bind "$0" "$0" && mount -o remount,ro,bind "$0" && exec "$@")", prefs.folder});
    game.Ok("advance 0.05");
    // The Indonesian title and the 30 coins show that the profile was still read, though it cannot
    // be written.
    ASSERT_EQ(game.Value("drawn textNoticeTitle"), "Progres Anda");
    EXPECT_EQ(game.Value("drawn textUserCoin"), "30");
    game.Ok("tap buttonCloseNotice");
    game.Ok("tap buttonChestCommon");
    game.Ok("tap buttonOpenChest");
    EXPECT_GT(std::stoi(game.Value("text textUserCoin")), 30) << "the session plays on in memory";
    EXPECT_EQ(game.Value("visible panelNotice"), "false");
}

TEST(ProfilePath, AProfileThatFailsItsCheckIsMovedAsideAndTheGameSaysSo) {
    TempPrefs prefs;
    {
        GameProcess first({"--headless", "--prefs", prefs.path});
        first.Ok("set-pref-int userCoin 40");
        // 200 values of 300 characters make at least 60,000 bytes, so cutting the file in half
        // takes stored data with it.
        for (int i = 0; i < 200; ++i)
            first.Ok("set-pref-string duelHistory_" + std::to_string(i) + " " + std::string(300, 'h'));
    }
    fs::resize_file(prefs.path, fs::file_size(prefs.path) / 2);
    // Read after the cut and before the game starts: the file moved aside must match these damaged
    // bytes.
    const std::string broken = storetest::ReadBytes(prefs.path);

    GameProcess game({"--headless", "--prefs", prefs.path, "--now", "2026-12-23 10:00:00"});
    ExpectOneNoticeAndPlayOn(game, "Your saved progress could not be read, so the game started a new profile. The old "
                                   "file was kept beside it, untouched.");
    // The end of the new name is not fixed, so any file whose name starts with the prefix and
    // whose bytes match will do.
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(prefs.folder))
        kept = kept || (entry.path().filename().string().rfind("prefs.db.broken-", 0) == 0 &&
                        storetest::ReadBytes(entry.path()) == broken);
    EXPECT_TRUE(kept);
}

} // namespace

// What a desktop does around a playing copy of the game: an export, the
// sqlite3 shell, a file that takes no writes, a full disk. Each is a real
// process on the same profile, and the child's progress survives it.
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <iomanip>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include "tests/e2e/GameProcess.h"
#include "tests/support/SmallDisk.h"
#include "tests/e2e/profile/ProfileRuns.h"
#include "tests/e2e/progress/RunProgram.h"
#include "tests/e2e/single/SingleRun.h"

namespace kalova::testing {
namespace {
namespace fs = std::filesystem;

// Whether process `pid` holds a lock on the file at `path`, as /proc/locks lists them.
bool HoldsLockOn(pid_t pid, const std::string& path) {
    // `struct` is needed here because `stat` is also the name of the function called next. A file
    // that cannot be examined counts as not locked.
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) return false;
    std::ostringstream inode;
    // Builds the file's identity as the kernel prints it: device numbers in hex with at least two
    // digits, then the inode in decimal. Device 8:1 with inode 1234 gives " 08:01:1234 ". `setw`
    // lasts for one value only, so it is repeated, while `hex` and the fill character stay set.
    inode << ' ' << std::hex << std::setw(2) << std::setfill('0') << major(file.st_dev) << ':' << std::setw(2)
          << minor(file.st_dev) << ':' << std::dec << file.st_ino << ' ';
    std::ifstream locks("/proc/locks");
    // One line must name both the process and the file. The spaces around the pid keep 12 from
    // matching 123.
    for (std::string line; std::getline(locks, line);)
        if (line.find(" " + std::to_string(pid) + " ") != std::string::npos &&
            line.find(inode.str()) != std::string::npos)
            return true;
    return false;
}

// Leaves a level by way of the pause question, then goes back through two more screens. A failed
// `ASSERT_EQ` returns from this helper only, so the calling test goes on after it.
void BackToMenu(GameProcess& game) {
    game.Ok("tap buttonBack");
    game.Ok("tap buttonPausedYes");
    game.Ok("tap buttonBack");
    game.Ok("tap buttonBack");
    ASSERT_EQ(game.Value("scene"), "MenuScene");
}

// SIGKILL gives the game no chance to tidy up, so whatever is found afterwards was already on disk
// while it played.
TEST(OtherProcesses, AnExportAndTheShellBesideAPlayingCopyLoseNothingOfItWhenItIsKilled) {
    TempPrefs prefs;
    int coins = 0;
    {
        GameProcess game = StartSingle(prefs);
        ASSERT_EQ(game.Value("scene"), "MenuScene");
        EXPECT_TRUE(HoldsLockOn(game.pid(), prefs.path)) << "the game holds its profile from the menu on";
        EnterPlay(game, 0, 0);
        AnswerWrong(game, 0);
        AnswerRight(game, 0);
        // The export sees the answers once the game's writer has committed them (within milliseconds).
        int exported = 0;
        // Ends as soon as both answers are seen, and after 100 exports at the latest, so a game
        // that never commits fails the check instead of hanging the test.
        for (int tries = 0; tries < 100 && exported < 2; ++tries) exported = ExportedAnswers(prefs.path);
        EXPECT_EQ(exported, 2);
        EXPECT_EQ(RunProgram({"sqlite3", prefs.path, "SELECT count(*) FROM answer_log"}), 0);
        EXPECT_TRUE(HoldsLockOn(game.pid(), prefs.path)) << "the export took none of the game's locks away";
        // Three more answers after the export make five in all. Nothing waits for these to be
        // committed before the kill.
        AnswerWrong(game, 0);
        AnswerRight(game, 0);
        AnswerRight(game, 0);
        BackToMenu(game);
        game.Ok("tap buttonChestCommon");
        game.Ok("tap buttonOpenChest");
        coins = std::stoi(game.Value("text textChestOpenCoin"));
        kill(game.pid(), SIGKILL);
        // Waits for the killed process to be gone before the profile is opened again.
        game.WaitExit();
    }
    EXPECT_EQ(ExportedAnswers(prefs.path), 5);
    GameProcess again = StartSingle(prefs);
    // `drawn` asks for what is on screen, so the game runs briefly first.
    again.Ok("advance 0.05");
    EXPECT_EQ(again.Value("drawn textUserCoin"), std::to_string(coins));
}

// The second copy opens and closes the same profile while the first still writes to it. One answer
// before and two after must add up to three.
TEST(OtherProcesses, ASecondCopyThatStartsAndQuitsLeavesTheFirstPlayingWithEveryAnswer) {
    TempPrefs prefs;
    {
        GameProcess first = StartSingle(prefs);
        EnterPlay(first, 0, 0);
        AnswerWrong(first, 0);
        {
            GameProcess second = StartSingle(prefs);
            second.Ok("quit");
            EXPECT_EQ(second.WaitExit(), 0);
        }
        AnswerWrong(first, 0);
        AnswerRight(first, 0);
        EXPECT_EQ(first.Value("scene"), "SinglePlayScene") << "the first copy plays on";
        kill(first.pid(), SIGKILL);
        first.WaitExit();
    }
    EXPECT_EQ(ExportedAnswers(prefs.path), 3);
}

// Compared word for word, both for a read-only profile and for a full disk.
const char* kNotKept = "Your progress cannot be saved on this device: there is no folder the game may write to. You "
                       "can play, but what you win or change now is lost when the game closes.";

// The wrapper mounts the profile over itself and makes that mount read-only in a mount namespace
// of its own, so the test's own view of the file stays writable. With `sh -c`, the first argument
// after the script is `$0`, here the profile's path; the rest is `$@`, the game's command line,
// which `exec` puts in the shell's place.
TEST(OtherProcesses, AProfileFileThatTakesNoWritesIsShownAndTheGameSaysItKeepsNothing) {
    if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "needs mount namespaces";
    TempPrefs prefs;
    {
        // The file must exist before it can be mounted, so a first run creates it with coins to
        // recognise.
        GameProcess setup = StartSingle(prefs);
        setup.Ok("set-pref-int userCoin 30");
    }
    // The file alone mounted read-only; its folder takes writes. (The super-user
    // reads past a chmod, so a read-only mount stands in for it.)
    GameProcess game({"--headless", "--prefs", prefs.path, "--now", "2026-12-23 10:00:00"},
                     {"unshare", "-m", "sh", "-c",
                      R"(mount --bind "$0" "$0" && mount -o remount,ro,bind "$0" && exec "$@")", prefs.path});
    game.Ok("advance 0.05");
    EXPECT_EQ(game.Value("drawn textNoticeMessage"), kNotKept);
    EXPECT_EQ(game.Value("drawn textUserCoin"), "30");
}

// A profile holding 400 coins and a name, on a 2 MB disk of its own that the test fills and frees.
class OnASmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in `SetUp` also keeps the test body from running.
        if (!disk_.Ready()) GTEST_SKIP() << "needs mount namespaces";
        GameProcess setup = Start();
        setup.Ok("set-pref-int userCoin 400");
        setup.Ok("set-pref-string userName Sari");
    }
    // Each call is a new process on the same file: a restart if the last one has ended, a second
    // copy if it has not.
    GameProcess Start() { return GameProcess({"--headless", "--prefs", path_, "--now", "2026-12-23 10:00:00"}); }

    // The order of these members matters: `disk_` and `path_` are built from `prefs_.folder`, and
    // the disk is destroyed before the folder it lies in.
    TempPrefs prefs_;
    SmallDisk disk_{prefs_.folder + "/disk", 2};
    const std::string path_ = prefs_.folder + "/disk/prefs.db";
};

TEST_F(OnASmallDisk, AFullDiskAtStartKeepsTheProfileWhereItIs) {
    // Filled after `SetUp` has stored the 400 coins and before the game starts, so this game meets
    // a full disk from its first moment.
    disk_.Fill();
    {
        GameProcess full = Start();
        full.Ok("advance 0.05");
        EXPECT_EQ(full.Value("drawn textNoticeMessage"), kNotKept);
        EXPECT_EQ(full.Value("drawn textUserCoin"), "400");
        full.Ok("tap buttonCloseNotice");
        full.Ok("tap buttonChestCommon");
        full.Ok("tap buttonOpenChest");
        EXPECT_GT(std::stoi(full.Value("text textUserCoin")), 400) << "the session plays on in memory";
    }
    // Space comes back only after that session has ended, so its winnings are gone and the next
    // start must show exactly 400.
    disk_.Free();
    GameProcess freed = Start();
    freed.Ok("advance 0.05");
    EXPECT_EQ(freed.Value("drawn textUserCoin"), "400");
    EXPECT_EQ(freed.Value("drawn textUserName"), "Sari");
    // `Send` returns the raw answer, so the error itself can be compared: no notice is on screen.
    EXPECT_EQ(freed.Send("drawn textNoticeMessage"), "err not on screen textNoticeMessage");
    // The full disk must not have made the game put the profile aside under a `.broken-` name.
    for (const auto& entry : fs::directory_iterator(prefs_.folder + "/disk"))
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
}

TEST_F(OnASmallDisk, CoinsWonWhileTheDiskIsFullAreKeptOnceSpaceIsFreedWithNoRestart) {
    GameProcess game = Start();
    game.Ok("advance 0.05");
    // Unlike the test above, the disk fills while the game is already running on a profile it
    // could write.
    disk_.Fill();
    game.Ok("tap buttonChestCommon");
    game.Ok("tap buttonOpenChest");
    const std::string won = game.Value("text textUserCoin");
    EXPECT_GT(std::stoi(won), 400) << "the coins show as won";
    // The failed write need not show at once, so the notice is awaited for up to 10 seconds.
    EXPECT_EQ(game.Send("until drawn textNoticeMessage \"The disk is full: progress is not being kept. Free some "
                        "space and it will be kept again.\" 10"),
              "ok");
    game.Ok("tap buttonCloseNotice");

    disk_.Free();
    // Tried again as the game idles; no restart.
    EXPECT_EQ(game.Send("until drawn textNoticeMessage \"Your progress is being saved again. Nothing was lost.\" 20"),
              "ok");
    EXPECT_EQ(game.Value("text textUserCoin"), won);
    // Started while the first game still runs, so these coins were written without waiting for it
    // to quit.
    GameProcess other = Start();
    other.Ok("advance 0.05");
    EXPECT_EQ(other.Value("drawn textUserCoin"), won) << "another copy reads the coins from the file";
}

} // namespace
} // namespace kalova::testing

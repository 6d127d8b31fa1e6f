// The main menu through the driver on the real program.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include "tests/e2e/GameProcess.h"

using kalova::testing::GameProcess;
using kalova::testing::TempPrefs;

namespace {

// Runs the game headless with a fixed seed and clock, so runs repeat. Calling it again with the
// same `prefs` acts as a restart on the same profile, which is how the tests below check what was
// kept.
GameProcess Start(const TempPrefs& prefs, const std::string& now = "2026-12-23 10:00:00",
                  std::vector<std::string> extra = {}) {
    std::vector<std::string> options{"--headless", "--prefs", prefs.path, "--seed", "11", "--now", now};
    // Extra options go after the fixed ones, for example `--ads offline` for a game that gets no
    // videos.
    options.insert(options.end(), extra.begin(), extra.end());
    return GameProcess(options);
}

// The game's clock is set by the `now` command, so an hour's countdown is checked without waiting
// for it.
TEST(Menu, ChestTimersCountDownAgainstTheWallClock) {
    TempPrefs prefs;
    GameProcess game = Start(prefs);
    EXPECT_EQ(game.Value("text textTimeChest"), "Open");
    EXPECT_EQ(game.Value("text textTimeChestGold"), "Open");

    game.Ok("tap buttonChestCommon");
    game.Ok("tap buttonOpenChest");
    EXPECT_EQ(game.Value("visible panelChestOpen"), "true");
    EXPECT_EQ(game.Value("sound"), "Sounds/SoundBell");
    // What is kept is the moment of opening, not the time left, so moving the clock alone changes
    // the label.
    EXPECT_EQ(game.Value("pref-string timeChest"), "2026-12-23 10:00:00");
    game.Ok("tap buttonCloseChestOpen");

    struct Step {
        const char* now;
        const char* shown;
    };
    // The hour runs from 10:00:00 and the time left is rounded down: 10:00:30 leaves 59 min 30 s,
    // shown as 59min; 10:58:59 leaves 61 s, shown as 1min. Under a minute the label turns to
    // seconds, so 10:59:01 shows 59sec, and at exactly one hour the chest is open again.
    const Step steps[] = {{"2026-12-23 10:00:30", "59min"},
                          {"2026-12-23 10:58:59", "1min"},
                          {"2026-12-23 10:59:01", "59sec"},
                          {"2026-12-23 11:00:00", "Open"}};
    for (const Step& s : steps) {
        game.Ok(std::string("now \"") + s.now + "\"");
        // Lets the game run briefly under the new time before the label is read.
        game.Ok("advance 0.05");
        EXPECT_EQ(game.Value("text textTimeChest"), s.shown) << s.now;
    }

    // A chest that counts down tells how long to wait and changes nothing.
    game.Ok("now \"2026-12-23 11:30:00\"");
    // Opened again at 11:30, the chest is due at 12:30, so at 11:50 it has 40 minutes to go.
    game.Ok("tap buttonChestCommon");
    game.Ok("tap buttonOpenChest");
    game.Ok("now \"2026-12-23 11:50:00\"");
    game.Ok("advance 0.05");
    // Read after the second win and before the refused tap, so the comparison below sees only what
    // that tap does.
    std::string coins = game.Value("pref-int userCoin");
    game.Ok("tap buttonCloseChestOpen");
    game.Ok("tap buttonChestCommon");
    EXPECT_EQ(game.Value("visible panelInfo"), "true");
    EXPECT_EQ(game.Value("text textInfoMessage"), "This chest will be available in 40min!");
    EXPECT_EQ(game.Value("pref-int userCoin"), coins);
}

// The golden chest takes four hours: opened at 09:30 and seen at 10:00, it has 3h 30min left.
TEST(Menu, AGoldenChestOpenedHalfAnHourAgoShowsThreeAndAHalfHours) {
    TempPrefs prefs;
    {
        GameProcess setup = Start(prefs);
        // The inner block ends this process object before the next one starts, so the second game
        // has to read the time from the profile.
        setup.Ok("set-pref-string timeChestGold \"2026-12-23 09:30:00\"");
    }
    GameProcess game = Start(prefs);
    EXPECT_EQ(game.Value("text textTimeChestGold"), "3h 30min");
}

TEST(Menu, ChestsPayWithinTheirRanges) {
    // Over many seeds the common chest pays 50 to 99 and the golden 100 to 499, both through the menu.
    for (int seed = 1; seed <= 12; ++seed) {
        // A new profile for each seed starts with no coins and both chests open, so the coin label
        // must equal the first win alone.
        TempPrefs prefs;
        // Started directly because `Start` fixes the seed at 11.
        GameProcess game(
            {"--headless", "--prefs", prefs.path, "--seed", std::to_string(seed), "--now", "2026-12-23 10:00:00"});
        game.Ok("tap buttonChestCommon");
        game.Ok("tap buttonOpenChest");
        int common = std::stoi(game.Value("text textChestOpenCoin"));
        EXPECT_GE(common, 50);
        EXPECT_LE(common, 99);
        EXPECT_EQ(game.Value("text textUserCoin"), std::to_string(common));
        game.Ok("tap buttonCloseChestOpen");

        game.Ok("advance 2"); // the first video loads
        game.Ok("tap buttonChestGolden");
        game.Ok("tap buttonOpenVideo");
        EXPECT_EQ(game.Value("visible panelRewardedVideo"), "true");
        // The golden chest pays only once its video has played out; 5.5 seconds is enough for
        // that, while the next test closes it after 2.
        game.Ok("advance 5.5");
        EXPECT_EQ(game.Value("visible panelChestOpen"), "true");
        int golden = std::stoi(game.Value("text textChestOpenCoin"));
        EXPECT_GE(golden, 100);
        EXPECT_LE(golden, 499);
        EXPECT_EQ(std::stoi(game.Value("pref-int userCoin")), common + golden);
        // Read straight after the opening, when the whole wait is still ahead.
        EXPECT_EQ(game.Value("text textTimeChestGold"), "4h");
    }
}

// Both halves share one profile. The second relies on the first having paid nothing and left the
// golden chest open.
TEST(Menu, AVideoClosedEarlyGivesNothingAndWithoutAdsTheChestSaysSo) {
    TempPrefs prefs;
    {
        GameProcess game = Start(prefs);
        game.Ok("advance 2");
        game.Ok("tap buttonChestGolden");
        game.Ok("tap buttonOpenVideo");
        game.Ok("advance 2");
        game.Ok("tap buttonCloseVideo");
        // Runs on past the point where the video would have ended, so a reward given late would be
        // caught too.
        game.Ok("advance 5");
        EXPECT_EQ(game.Value("visible panelChestOpen"), "false");
        EXPECT_EQ(game.Value("pref-int userCoin"), "0");
        EXPECT_EQ(game.Value("text textTimeChestGold"), "Open");
    }
    GameProcess offline = Start(prefs, "2026-12-23 10:00:00", {"--ads", "offline"});
    // Longer than the 2 seconds that are enough for a video to load with ads on, so the refusal is
    // not just a video still loading.
    offline.Ok("advance 3");
    offline.Ok("tap buttonChestGolden");
    offline.Ok("tap buttonOpenVideo");
    EXPECT_EQ(offline.Value("visible panelInfo"), "true");
    EXPECT_EQ(offline.Value("text textInfoMessage"), "You should online to open this chest!");
    EXPECT_EQ(offline.Value("pref-int userCoin"), "0");
}

TEST(Menu, TheLanguageRelabelsTheMenuAndIsKeptAcrossRestarts) {
    TempPrefs prefs;
    {
        GameProcess game = Start(prefs);
        EXPECT_EQ(game.Value("text textSingle"), "Single Player");
        // Entry 1 is Indonesian, kept as `id`. Fixed labels are read at once; the chest's label is
        // read after a short advance.
        game.Ok("select dropdownLanguage 1");
        EXPECT_EQ(game.Value("text textSingle"), "Satu Pemain");
        EXPECT_EQ(game.Value("text textOpenVideo"), "Nonton<br>Iklan");
        EXPECT_EQ(game.Value("pref-string Language"), "id");
        game.Ok("advance 0.05");
        EXPECT_EQ(game.Value("text textTimeChest"), "Buka");
    }
    // No language is selected here, so these labels can come only from the kept preference.
    GameProcess again = Start(prefs);
    EXPECT_EQ(again.Value("text textSingle"), "Satu Pemain");
    EXPECT_EQ(again.Value("text dropdownLanguage"), "Bahasa Indonesia");
}

TEST(Menu, ANameIsTrimmedAndABlankOneKeepsTheOld) {
    TempPrefs prefs;
    GameProcess game = Start(prefs);
    EXPECT_EQ(game.Value("text textUserName"), "Player");
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The order matters: the first case sets the name that the two blank ones must leave alone.
    // Outer spaces go, the one inside "Ann Lee" stays.
    const Case cases[] = {{"  Ann Lee  ", "Ann Lee"}, {"   ", "Ann Lee"}, {"", "Ann Lee"}};
    for (const Case& c : cases) {
        game.Ok("tap buttonPlayerInfo");
        // Quoted so that the outer spaces and the empty name stay part of the command. Typing also
        // closes the panel, so each case opens it again.
        game.Ok("type inputUserName " + kalova::testing::Quote(c.typed));
        EXPECT_EQ(game.Value("visible panelPlayerInfo"), "false");
        EXPECT_EQ(game.Value("text textUserName"), c.kept) << '"' << c.typed << '"';
        EXPECT_EQ(game.Value("pref-string userName"), c.kept);
    }
}

TEST(Menu, SpeakerLinksAndQuit) {
    TempPrefs prefs;
    GameProcess game = Start(prefs);
    EXPECT_EQ(game.Value("music"), "on");
    game.Ok("tap buttonMusic");
    EXPECT_EQ(game.Value("music"), "off");
    game.Ok("tap buttonMusic");
    EXPECT_EQ(game.Value("music"), "on");

    game.Ok("tap buttonLinks");
    game.Ok("tap buttonPrivacy");
    std::string url = game.Value("url");
    // `rfind` with position 0 looks only at the start of the string, so this tests for a prefix.
    EXPECT_EQ(url.rfind("file://", 0), 0u) << url;
    EXPECT_NE(url.find("privacy.html"), std::string::npos) << url;
    game.Ok("tap buttonCloseLinks");

    game.Ok("key Escape");
    EXPECT_EQ(game.Value("visible panelQuit"), "true");
    game.Ok("tap buttonQuitNo");
    EXPECT_EQ(game.Value("visible panelQuit"), "false");
    // Escape only asks; the answer No leaves the game running, so it is pressed again before Yes
    // ends the process with code 0.
    game.Ok("key Escape");
    game.Ok("tap buttonQuitYes");
    EXPECT_EQ(game.WaitExit(), 0);
}

TEST(Menu, WithoutADisplayTheWindowedGameSaysSoAndFails) {
    TempPrefs prefs;
    // Both display variables are removed and SDL is held to its x11 driver, so it cannot fall back
    // to one that works without a display. `--headless` is left out on purpose, and the error
    // output goes to a file for reading below.
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ") + KALOVA_BINARY +
                          " --prefs " + prefs.path + " >/dev/null 2>" + prefs.folder + "/err.txt";
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    FILE* f = std::fopen((prefs.folder + "/err.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string err;
    // A line longer than the buffer arrives in pieces, which are joined again in `err`.
    char buf[512];
    while (std::fgets(buf, sizeof buf, f)) err += buf;
    std::fclose(f);
    EXPECT_NE(err.find("kalova: Cannot open a window"), std::string::npos) << err;
}

} // namespace

namespace {

// Scores from two kinds of play add up: 150000 + 100000 gives the 250,000 on the leaderboard and
// the title Intermediate.
TEST(Menu, TheLeaderboardKeepsReportedTotalsBestFirstAndTheTitlesReached) {
    TempPrefs prefs;
    {
        GameProcess game = Start(prefs);
        game.Ok("set-pref-int scoreChoice_0 150000");
        game.Ok("set-pref-int scoreInput_3 100000");
        game.Ok("tap buttonAchievements");
        EXPECT_EQ(game.Value("visible panelAchievements"), "true");
        EXPECT_EQ(game.Value("text achievementRow1/textTitle"), "Intermediate");
        game.Ok("tap buttonCloseAchievements");
    }
    {
        // The total reported is the one the profile screens computed.
        GameProcess game = Start(prefs);
        // The name is typed only in this second run, after the total was reached, and the row must
        // still carry it.
        game.Ok("tap buttonPlayerInfo");
        game.Ok("type inputUserName Ann");
        game.Ok("tap buttonLeaderboard");
        EXPECT_EQ(game.Value("visible panelLeaderboard"), "true");
        EXPECT_EQ(game.Value("text leaderboardRow0/textName"), "Ann");
        EXPECT_EQ(game.Value("text leaderboardRow0/textScore"), "250,000");
    }
}

} // namespace

// The single-player mode and level screens through the driver on the real
// program: the profile figures, the rank dialog, the level list, the
// change-name dialog and the leaderboard.
#include <gtest/gtest.h>
#include <string>
#include "tests/e2e/single/SingleRun.h"

using namespace kalova::testing;

namespace {

// Spelled out one by one because the names follow the modes and not a number, so a loop cannot
// build them from an index.
const char* const kModeScores[5] = {"textModeChoiceScore", "textModeInputScore", "textModeTrueFalseScore",
                                    "textModeBiggerSmallerScore", "textModeMemorizeScore"};

// Starts on an empty preference file, so each figure checked here is what the game shows when
// nothing is stored. The walk goes from the menu to the mode screen, through the rank dialog and
// on to one mode's level list. The scene checks are ASSERTs because the lookups after them only
// make sense on that screen.
TEST(SingleSelect, ANewPlayerSeesZeroEverywhereAndTheFirstTitle) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    game.Ok("tap buttonSingle");
    ASSERT_EQ(game.Value("scene"), "SingleScene");
    EXPECT_EQ(game.Value("state intGameMode"), "0");
    EXPECT_EQ(game.Value("state intMaxScore"), "100000");
    EXPECT_EQ(game.Value("text textUserName"), "Player");
    EXPECT_EQ(game.Value("text textUserCoin"), "0");
    EXPECT_EQ(game.Value("text textUserTitle"), "Beginner");
    EXPECT_EQ(game.Value("text textUserScore"), "0");
    for (const char* score : kModeScores) EXPECT_EQ(game.Value(std::string("text ") + score), "Score: 0") << score;

    game.Ok("tap buttonRankInfo");
    EXPECT_EQ(game.Value("visible panelRankInfo"), "true");
    EXPECT_EQ(game.Value("text textRankInfo_Title"), "Player Rank");
    EXPECT_EQ(game.Value("text textRankInfo_Message"),
              "<u>Title: Beginner</u><br>Score: 0<br><br><u>Next Title: Intermediate</u><br>"
              "Requirement: 200,000<br>Needed: 200,000<br>");
    // The dialog is closed before the next tap, which is meant for a mode button on the screen
    // behind it.
    game.Ok("tap buttonCloseRankInfo");

    game.Ok("tap buttonModeTrueFalse");
    ASSERT_EQ(game.Value("scene"), "SingleLevelScene");
    EXPECT_EQ(game.Value("text textCaption"), "Mode: True/False<br>( Total Score: 0 )");
    EXPECT_EQ(game.Value("children panelContent"), "0 1 2 3 4 5 6 7 8 9");
    // Buttons are named from 0 but labelled from 1, so the child "3" reads "Level 4". The path to
    // its text holds a space, hence Quote around the whole of it.
    for (int i = 0; i < 10; ++i) {
        std::string button = std::to_string(i);
        EXPECT_EQ(game.Value("text " + Quote(button + "/Text Level")), "Level " + std::to_string(i + 1));
        EXPECT_EQ(game.Value("text " + Quote(button + "/Text Score")), "Score: 0");
    }
}

// Two bests in different modes show where each figure comes from: a mode's score counts that mode
// alone, and the player's score adds the modes, 1,234 + 12,345,678 = 12,346,912.
TEST(SingleSelect, StoredScoresAreGroupedAndSummed) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    game.Ok("set-pref-int scoreChoice_3 1234");
    game.Ok("set-pref-int scoreBiggerSmaller_0 12345678");
    game.Ok("set-pref-int userCoin 4321");
    game.Ok("tap buttonSingle");
    EXPECT_EQ(game.Value("text textModeChoiceScore"), "Score: 1,234");
    EXPECT_EQ(game.Value("text textModeBiggerSmallerScore"), "Score: 12,345,678");
    EXPECT_EQ(game.Value("text textModeInputScore"), "Score: 0");
    EXPECT_EQ(game.Value("text textUserScore"), "12,346,912");
    EXPECT_EQ(game.Value("text textUserCoin"), "4,321");

    game.Ok("tap buttonModeChoice");
    // The number that ends a preference key is the level's index from 0, so scoreChoice_3 appears
    // on button "3" and its neighbour "2" stays at zero.
    EXPECT_EQ(game.Value("text \"3/Text Score\""), "Score: 1,234");
    EXPECT_EQ(game.Value("text \"2/Text Score\""), "Score: 0");
    EXPECT_EQ(game.Value("text textCaption"), "Mode: Multiple Choice<br>( Total Score: 1,234 )");
    EXPECT_EQ(game.Value("text textUserCoin"), "4,321");
    // Escape leads from the level list back to the mode screen, where the next mode button is.
    game.Ok("key Escape");
    game.Ok("tap buttonModeBiggerSmaller");
    EXPECT_EQ(game.Value("text textCaption"), "Mode: Bigger/Smaller<br>( Total Score: 12,345,678 )");
}

// The cases sit on the edges of the title table. 150,000 + 49,999 = 199,999 is one short of
// 200,000 and keeps the first title; one point more reaches it exactly and already earns the
// second, with 500,000 - 200,000 = 300,000 still needed. At 4,000,000 the highest case has no next
// title to name, yet still counts 6,000,000 towards 10,000,000.
TEST(SingleSelect, TheRankDialogFollowsTheTotal) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    struct Case {
        int choice0, memorize9; // two stored best scores
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {150000, 49999, "Beginner",
         "<u>Title: Beginner</u><br>Score: 199,999<br><br><u>Next Title: Intermediate</u><br>"
         "Requirement: 200,000<br>Needed: 1<br>"},
        {150000, 50000, "Intermediate",
         "<u>Title: Intermediate</u><br>Score: 200,000<br><br><u>Next Title: Advance</u><br>"
         "Requirement: 500,000<br>Needed: 300,000<br>"},
        {2000000, 2000000, "God",
         "<u>Title: God</u><br>Score: 4,000,000<br><br><u>Next Title: </u><br>"
         "Requirement: 10,000,000<br>Needed: 6,000,000<br>"},
    };
    // Both keys are overwritten in each round, so no total carries over from the case before. The
    // message is read without opening the dialog, and the round ends on the menu because the next
    // one starts from there.
    for (const Case& c : cases) {
        game.Ok("set-pref-int scoreChoice_0 " + std::to_string(c.choice0));
        game.Ok("set-pref-int scoreMemorize_9 " + std::to_string(c.memorize9));
        game.Ok("tap buttonSingle");
        EXPECT_EQ(game.Value("text textUserTitle"), c.title);
        EXPECT_EQ(game.Value("text textRankInfo_Message"), c.message);
        game.Ok("tap buttonBack");
        ASSERT_EQ(game.Value("scene"), "MenuScene");
    }
}

TEST(SingleSelect, ANameIsTrimmedOnBothScreensAndABlankOneKeepsTheOld) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    game.Ok("tap buttonSingle");
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The order matters: the blank name can only keep "Ann Lee" because the first case has stored
    // it.
    const Case cases[] = {{"  Ann Lee  ", "Ann Lee"}, {"   ", "Ann Lee"}};
    for (const Case& c : cases) {
        game.Ok("tap buttonPlayerInfo");
        game.Ok("type inputUserName " + Quote(c.typed));
        // Typing also confirms the name, so the panel is already closed without another tap.
        EXPECT_EQ(game.Value("visible panelPlayerInfo"), "false");
        EXPECT_EQ(game.Value("text textUserName"), c.kept) << '"' << c.typed << '"';
        EXPECT_EQ(game.Value("pref-string userName"), c.kept);
    }

    game.Ok("tap buttonModeInput");
    EXPECT_EQ(game.Value("text textUserName"), "Ann Lee");
    // The same dialog on the level screen starts from the stored name, and trims a leading tab as
    // well as a trailing space.
    game.Ok("tap buttonPlayerInfo");
    EXPECT_EQ(game.Value("text inputUserName"), "Ann Lee");
    game.Ok("type inputUserName \"\tBo \"");
    EXPECT_EQ(game.Value("text textUserName"), "Bo");
    EXPECT_EQ(game.Value("pref-string userName"), "Bo");

    game.Ok("tap 0");
    game.Ok("advance 0.1");
    EXPECT_EQ(game.Value("text textPlayer"), "Bo");
}

TEST(SingleSelect, EachLevelButtonStartsItsLevel) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    game.Ok("tap buttonSingle");
    game.Ok("tap buttonModeMemorize");
    for (int level = 0; level < 10; ++level) {
        game.Ok("tap " + std::to_string(level));
        ASSERT_EQ(game.Value("scene"), "SinglePlayScene");
        EXPECT_EQ(game.Value("state intMode"), "4");
        EXPECT_EQ(game.Value("state intLevel"), std::to_string(level));
        // Late enough in the countdown for its last word, while the panel still shows the level,
        // counted from 1: index 0 reads "Level 1".
        game.Ok("advance 2.5");
        EXPECT_EQ(game.Value("text textCountdown"), "Level " + std::to_string(level + 1) + "<br>Go");
        // Escape asks whether to leave the run, and Yes returns to the level list, where the next
        // round taps its button.
        game.Ok("key Escape");
        game.Ok("tap buttonPausedYes");
        ASSERT_EQ(game.Value("scene"), "SingleLevelScene");
    }
}

// The board's score is the sum over modes and levels, 91,000 + 88,500 = 179,500, and not the best
// single run.
TEST(SingleSelect, TheLeaderboardButtonReportsTheTotal) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    game.Ok("set-pref-int scoreChoice_0 91000");
    game.Ok("set-pref-int scoreTrueFalse_5 88500");
    game.Ok("tap buttonSingle");
    EXPECT_EQ(game.Value("text textLeaderboard"), "Leaderboard");
    game.Ok("tap buttonLeaderboard");
    EXPECT_EQ(game.Value("visible panelLeaderboard"), "true");
    EXPECT_EQ(game.Value("text leaderboardRow0/textName"), "Player");
    EXPECT_EQ(game.Value("text leaderboardRow0/textScore"), "179,500");
}

} // namespace

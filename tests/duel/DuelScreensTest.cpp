// The screens around a duel: names and mode, levels with their unlock, history.
#include <gtest/gtest.h>
#include "state/GameController.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

using DuelScreens = ScreenTest;

TEST_F(DuelScreens, SetupShowsTheDefaultNamesAndTheDuelHeader) {
    Load("DuelScene");
    EXPECT_EQ(Value("state intGameMode"), "1");
    EXPECT_EQ(Value("text textName1"), "Player1");
    EXPECT_EQ(Value("text textName2"), "Player2");
    EXPECT_EQ(Value("text inputName1"), "Player1");
    EXPECT_EQ(Value("text textPlayer2"), "Player 2:");
    EXPECT_EQ(Value("text textDuelPlayer"), "[Duel Mode]");
    EXPECT_EQ(Value("text textUserName"), "Player");
    EXPECT_EQ(Value("text textUserCoin"), "0");
    EXPECT_EQ(Value("text textModeBiggerSmaller"), "Bigger / Smaller");
    EXPECT_EQ(Value("text textHistory"), "History");
}

// The cases run in order on one loaded screen, so each starts from the names the last one left.
// The blank row expects Ann and Bob from the first row, and the third keeps Ann while Bob becomes
// Cy; reordering the rows or loading the screen again between them would break these expectations.
TEST_F(DuelScreens, ChangingNamesTrimsThemAndIgnoresBlankFields) {
    struct Case {
        const char *typed1, *typed2, *shown1, *shown2;
    };
    const Case cases[] = {{"  Ann  ", "\tBob ", "Ann", "Bob"}, {"   ", "", "Ann", "Bob"}, {"", "Cy", "Ann", "Cy"}};
    Load("DuelScene");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed1 + "\" / \"" + c.typed2 + "\"");
        Ok("tap buttonChange");
        EXPECT_EQ(Value("visible panelChangeName"), "true");
        // The quotes keep the padding, and even an empty name, together as one word of the driver
        // line, so the trimming under test is left to the game.
        Ok(std::string("type inputName1 \"") + c.typed1 + "\"");
        Ok("tap buttonChange"); // the first name's Return closed the dialog
        Ok(std::string("type inputName2 \"") + c.typed2 + "\"");
        EXPECT_EQ(Value("visible panelChangeName"), "false");
        EXPECT_EQ(Value("text textName1"), c.shown1);
        EXPECT_EQ(Value("text textName2"), c.shown2);
        // The stored names must match the labels, so a blank field may not overwrite the saved
        // name either.
        EXPECT_EQ(Value("pref-string player_1"), c.shown1);
        EXPECT_EQ(Value("pref-string player_2"), c.shown2);
    }
}

TEST_F(DuelScreens, EachModeButtonLeadsToTheLevelsWithItsMode) {
    // The order matters: a button's index is the mode number expected after its tap, from 0 for
    // buttonModeChoice to 4 for buttonModeMemorize.
    const char* buttons[] = {"buttonModeChoice", "buttonModeInput", "buttonModeTrueFalse", "buttonModeBiggerSmaller",
                             "buttonModeMemorize"};
    for (int mode = 0; mode < 5; ++mode) {
        // The tap leaves for LevelScene, so the setup screen has to be loaded again for each
        // button.
        Load("DuelScene");
        Ok(std::string("tap ") + buttons[mode]);
        EXPECT_EQ(Value("scene"), "LevelScene");
        EXPECT_EQ(Value("state intMode"), std::to_string(mode));
        EXPECT_EQ(Value("state parentScene"), "DuelScene");
    }
}

TEST_F(DuelScreens, BackAndHistoryNavigation) {
    Load("DuelScene");
    Ok("tap buttonHistory");
    EXPECT_EQ(Value("scene"), "DuelHistoryScene");
    Ok("key Escape");
    EXPECT_EQ(Value("scene"), "DuelScene") << "history goes back to where it was opened from";
    Ok("tap buttonBack");
    EXPECT_EQ(Value("scene"), "MenuScene");
    // Loaded directly rather than opened from the duel setup, yet Escape must still lead to
    // DuelScene.
    Load("LevelScene");
    Ok("key Escape");
    EXPECT_EQ(Value("scene"), "DuelScene");
}

// Buttons are named from 0 but labelled from 1, so button 9 reads "Level 10" and sets intLevel to
// 9. The tap goes to the level button itself, not to the buttonLocked inside it, and nothing is
// unlocked beforehand.
TEST_F(DuelScreens, EveryLevelButtonStartsTheDuelAtItsLevelWhateverTheLocks) {
    for (int level = 0; level < 10; ++level) {
        Load("LevelScene");
        EXPECT_EQ(Value("children panelContent"), "0 1 2 3 4 5 6 7 8 9");
        // The path contains a space, so it is quoted to stay one word.
        EXPECT_EQ(Value("text \"" + std::to_string(level) + "/Text Level\""), "Level " + std::to_string(level + 1));
        Ok("tap " + std::to_string(level));
        EXPECT_EQ(Value("scene"), "DuelPlayScene");
        EXPECT_EQ(Value("state intLevel"), std::to_string(level));
    }
}

TEST_F(DuelScreens, UnlockingALevelCostsAHundredCoins) {
    struct Case {
        int coins;
        bool offered;
        const char* coinsAfter;
        const char* lockedAfter;
    };
    // 100 is exactly the price and leaves 0; 99 is one short, so no unlock is offered and the
    // coins stay; 1234 leaves 1134, shown with a thousands comma. A purchase takes the locked
    // count from 9 to 8.
    const Case cases[] = {{100, true, "0", "8"}, {99, false, "99", "9"}, {1234, true, "1,134", "8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // Locks are stored per mode, so the mode has to match the lockedTrueFalse key used below.
        GameController::SetMode(QuestionMode::TrueFalse);
        Ok("set-pref-int userCoin " + std::to_string(c.coins));
        // Despite the key's name, 0 means locked and 1 unlocked. Writing 0 undoes a purchase made
        // by an earlier case, and both values are set before the load so that the screen is built
        // from them.
        Ok("set-pref-int lockedTrueFalse_3 0");
        Load("LevelScene");
        EXPECT_EQ(Value("count buttonLocked"), "9") << "levels 2 to 10 are locked";
        // This is the lock inside button 3, which is level 4; tapping it opens the panel instead
        // of starting a duel.
        Ok("tap 3/buttonLocked");
        EXPECT_EQ(Value("visible panelLocked"), "true");
        EXPECT_EQ(Value("text textLockedTitle"), "Level Locked");
        EXPECT_EQ(Value("text textLockedMessage"), "You need 100 gold coins to open this level !");
        EXPECT_EQ(Value("visible buttonLockedUnlock"), c.offered ? "true" : "false");
        // Either way out must close the panel, but just the unlock may change the coins, the
        // stored flag and the list.
        if (c.offered)
            Ok("tap buttonLockedUnlock");
        else
            Ok("tap buttonCloseLocked");
        EXPECT_EQ(Value("visible panelLocked"), "false");
        EXPECT_EQ(Value("text textUserCoin"), c.coinsAfter);
        EXPECT_EQ(Value("pref-int lockedTrueFalse_3"), c.offered ? "1" : "0");
        EXPECT_EQ(Value("count buttonLocked"), c.lockedAfter);
        EXPECT_EQ(Value("visible 3/buttonLocked"), c.offered ? "false" : "true");
        EXPECT_EQ(Value("count 3"), "1") << "the rebuilt list has no duplicates";
        EXPECT_EQ(Value("children panelContent"), "0 1 2 3 4 5 6 7 8 9");
    }
}

TEST_F(DuelScreens, TheHistoryListsTenRowsNewestFirst) {
    const char* lines[] = {"[01/01/2026 01:00]<br>A vs B (1 : 0)", "[02/01/2026 02:00]<br>C vs D (0 : 2)",
                           "[03/01/2026 03:00]<br>E vs F (3 : 1)"};
    // Added oldest first, so the last line must come out in row 0. The history has to be empty
    // beforehand, or older lines would fill the rows expected blank below.
    for (const char* line : lines) GameController::AddDuelHistory(line);
    Load("DuelHistoryScene");
    EXPECT_EQ(Value("text textCaption"), "Duel History");
    // The ten rows exist however few duels are stored; with three lines, rows 3 to 9 are present
    // with empty text.
    EXPECT_EQ(Value("children panelContent"),
              "historyRow0 historyRow1 historyRow2 historyRow3 historyRow4 historyRow5 historyRow6 historyRow7 "
              "historyRow8 historyRow9");
    EXPECT_EQ(Value("text historyRow0"), lines[2]);
    EXPECT_EQ(Value("text historyRow1"), lines[1]);
    EXPECT_EQ(Value("text historyRow2"), lines[0]);
    for (int i = 3; i < 10; ++i) EXPECT_EQ(Value("text historyRow" + std::to_string(i)), "") << i;
}

} // namespace
} // namespace kalova::testing

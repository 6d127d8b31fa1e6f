// Keys as a desktop player uses them: Escape closes what is open on top before
// the screen goes back, Return confirms the dialog of the field being typed
// in, Ctrl+A selects the field's text.
#include <gtest/gtest.h>
#include "engine/Input.h"
#include "state/GameController.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

// Drives whole screens through text commands such as "tap", "key" and "advance", then reads back
// what is visible, stored or active. Ok sends a command that must succeed and Value asks for a
// result as text, so even counts and booleans are compared as strings. Letters go straight to the
// engine's input and reach the field that has the keyboard, so focus matters in each typing test.
class DesktopKeys : public ScreenTest {
protected:
    // Types into the field NAME as a keyboard would: a tap, the letters, no Return.
    void TypeInto(const std::string& field, const std::string& letters) {
        // The tap comes first because it gives the field the keyboard; the letters carry no field
        // name of their own.
        Ok("tap " + field);
        engine::Input::TextEntered(letters);
    }
};

TEST_F(DesktopKeys, EscapeClosesTheTopmostSheetFirstAndOnlyThenAsksToQuit) {
    struct Case {
        const char* opener;
        const char* sheet; // what the opener shows
    };
    // The last name holds a blank, so it is quoted to stay one argument of the command.
    const Case cases[] = {{"buttonLeaderboard", "panelLeaderboard"},
                          {"buttonAchievements", "panelAchievements"},
                          {"buttonLinks", "panelLinks"},
                          {"buttonPlayerInfo", "panelPlayerInfo"},
                          {"buttonChestCommon", "panelChest"},
                          {"dropdownLanguage", "\"dropdownLanguage List\""}};
    Load("MenuScene");
    // The menu is loaded once for all cases, so each Escape must leave it clean for the next
    // opener.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        Ok("tap " + std::string(c.opener));
        Ok("advance 0.5");
        // Stops here if the sheet did not open, since Escape would then reach the menu itself and
        // bring up the quit dialog.
        ASSERT_EQ(Value("visible " + std::string(c.sheet)), "true");
        Ok("key Escape");
        EXPECT_EQ(Value("count " + std::string(c.sheet)), "0") << "closed by the first Escape";
        EXPECT_EQ(Value("visible panelQuit"), "false") << "the quit dialog waits for a second Escape";
    }
    Ok("key Escape");
    EXPECT_EQ(Value("visible panelQuit"), "true");
    // The quit dialog is closed by Escape like the sheets, so pressing the key repeatedly does not
    // leave the menu.
    Ok("key Escape");
    EXPECT_EQ(Value("visible panelQuit"), "false");
    EXPECT_EQ(Value("scene"), "MenuScene");
}

TEST_F(DesktopKeys, EscapeEndsTheVideoWithoutItsRewardAndKeepsTheMenu) {
    Load("MenuScene");
    Ok("advance 3"); // the video loads
    // Read before the chest is tapped, to compare with the balance after the video was cut short.
    int coins = GameController::LoadUserCoin();
    Ok("tap buttonChestGolden");
    Ok("tap buttonOpenVideo");
    ASSERT_EQ(Value("count panelRewardedVideo"), "1");
    Ok("key Escape");
    // Time goes on after the video is closed, so that a reward paid late would show in the checks
    // below.
    Ok("advance 6");
    EXPECT_EQ(Value("count panelRewardedVideo"), "0");
    EXPECT_EQ(Value("visible panelQuit"), "false");
    EXPECT_EQ(Value("visible panelChestOpen"), "false");
    EXPECT_EQ(GameController::LoadUserCoin(), coins);
}

TEST_F(DesktopKeys, EscapeOnThePauseDialogGoesOnPlaying) {
    GameController::SetCountdown(0);
    Load("SinglePlayScene");
    Ok("advance 1.5");
    Ok("key Escape");
    ASSERT_EQ(Value("visible panelPaused"), "true");
    Ok("key Escape");
    EXPECT_EQ(Value("visible panelPaused"), "false");
    EXPECT_EQ(Value("scene"), "SinglePlayScene");
    // Going on must not end the round, so the game state is checked along with the scene.
    EXPECT_EQ(Value("state isGameOver"), "false");
}

TEST_F(DesktopKeys, ReturnConfirmsTheNameDialogs) {
    Load("MenuScene");
    Ok("tap buttonPlayerInfo");
    TypeInto("inputUserName", "Zed");
    Ok("key Return");
    EXPECT_EQ(Value("visible panelPlayerInfo"), "false");
    // Typing adds to the name already in the field: "Player" and "Zed" give "PlayerZed". The label
    // and the stored value are checked separately.
    EXPECT_EQ(Value("text textUserName"), "PlayerZed");
    EXPECT_EQ(Value("pref-string userName"), "PlayerZed");

    Load("DuelScene");
    // Both fields belong to the same dialog, which is opened anew for each. Return has to confirm
    // it from the second field as well as from the first.
    for (const char* field : {"inputName1", "inputName2"}) {
        SCOPED_TRACE(field);
        Ok("tap buttonChange");
        TypeInto(field, "X");
        Ok("key Return");
        EXPECT_EQ(Value("visible panelChangeName"), "false");
    }
    // Checked after both rounds, so the second confirmation must also have kept the name changed
    // in the first.
    EXPECT_EQ(Value("state m_player1"), "Player1X");
    EXPECT_EQ(Value("state m_player2"), "Player2X");
}

TEST_F(DesktopKeys, ADialogWithAFieldTakesTheKeyboardWhenItOpens) {
    Load("MenuScene");
    Ok("tap buttonPlayerInfo");
    engine::Input::TextEntered("Q"); // no tap on the field first
    Ok("key Return");
    EXPECT_EQ(Value("pref-string userName"), "PlayerQ");

    Load("DuelScene");
    Ok("tap buttonChange");
    engine::Input::TextEntered("1");
    Ok("key Return");
    // "Player1" with "1" added gives "Player11". Had the second field taken the letter, the first
    // name would be unchanged.
    EXPECT_EQ(Value("state m_player1"), "Player11") << "the first of the dialog's fields";
}

TEST_F(DesktopKeys, CtrlASelectsTheFieldsTextForTheNextLetters) {
    Load("MenuScene");
    Ok("tap buttonPlayerInfo");
    // With no letters this is only the tap that gives the field the keyboard.
    TypeInto("inputUserName", "");
    Ok("key Ctrl+A");
    engine::Input::TextEntered("Q");
    // Only the first letter replaces the selection. If it were still selected, "i" would replace
    // "Q" and the field would hold just "i".
    engine::Input::TextEntered("i");
    EXPECT_EQ(Value("text inputUserName"), "Qi") << "the selection was replaced";
    Ok("key Ctrl+A");
    Ok("key Backspace");
    // With the whole text selected, one Backspace empties the field.
    EXPECT_EQ(Value("text inputUserName"), "");
    engine::Input::TextEntered("Bo");
    Ok("key Backspace");
    EXPECT_EQ(Value("text inputUserName"), "B") << "without a selection Backspace takes one letter";
}

} // namespace
} // namespace kalova::testing

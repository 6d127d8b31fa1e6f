// The match settings: the host picks mode, level and win score through the
// screen; the values reach players who join later; refused entries leave the
// win score as it was; locked levels can be bought for 100 coins.
#include <gtest/gtest.h>
#include "engine/Input.h"
#include "state/GameController.h"
#include "tests/multi/LobbyFixture.h"

namespace kalova::testing {
namespace {

using MatchSettings = LobbyFixture;

TEST_F(MatchSettings, OfflineTheSettingsAreShownAndLocked) {
    OpenLobby();
    EXPECT_EQ(Value("state intGameMode"), "2");
    EXPECT_EQ(Value("state intMaxScore"), "10") << "the single-player maximum is not a win score";
    EXPECT_EQ(Value("text inputMaxScore"), "10");
    EXPECT_EQ(Value("text textMode"), "Multiple Choice");
    EXPECT_EQ(Value("text textLevel"), "Level 1");
    EXPECT_EQ(Value("text labelLevel"), "Difficulty:");
    EXPECT_EQ(Value("text buttonCreateHost"), "Create Host");
    EXPECT_EQ(Value("text textConnecting"), "Connecting..");
    EXPECT_EQ(Value("text backButton"), "Cancel");
    EXPECT_EQ(Value("visible buttonChange"), "false");
    // The tap is expected to fail, so the reply itself is compared: it names the Lock object lying
    // over the field.
    EXPECT_EQ(Do("tap inputMaxScore"), "err covered by inputMaxScore Lock");
}

TEST_F(MatchSettings, ReturnInTheWinScoreFieldSetsTheTypedScore) {
    HostGame();
    Ok("tap inputMaxScore");
    // Selects the text already in the field so that the typed 12 replaces it; otherwise the digits
    // would join the old score, as in 1012.
    Ok("key Ctrl+A");
    engine::Input::TextEntered("12");
    Ok("key Return");
    EXPECT_EQ(Value("state intMaxScore"), "12");
    EXPECT_EQ(Value("text inputMaxScore"), "12");
}

TEST_F(MatchSettings, TheHostsChoicesReachAPlayerWhoJoinsLater) {
    HostGame();
    EXPECT_EQ(Value("visible buttonChange"), "true");
    Ok("tap buttonChange");
    EXPECT_EQ(Value("visible panelMode"), "true");
    Ok("tap buttonModeTrueFalse");
    EXPECT_EQ(Value("visible panelMode"), "false");
    EXPECT_EQ(Value("visible panelLevels"), "true");
    EXPECT_EQ(Value("text textLevelsTitle"), "True/False");
    EXPECT_EQ(Value("children panelContent"), "0 1 2 3 4 5 6 7 8 9");
    // Levels are counted from 0 in object names and on the wire but from 1 on screen: object 3
    // reads "Level 4", and the peer below receives 3.
    EXPECT_EQ(Value("text \"3/Text Level\""), "Level 4");
    Ok("tap 3");
    EXPECT_EQ(Value("visible panelLevels"), "false");
    EXPECT_EQ(Value("text textMode"), "True/False");
    EXPECT_EQ(Value("text textLevel"), "Level 4");
    Ok("type inputMaxScore 7");
    EXPECT_EQ(Value("text inputMaxScore"), "7");
    EXPECT_EQ(Value("state intMaxScore"), "7");

    // Not a whole number above 0 within 32 bits: the win score stays.
    for (const char* refused : {"0", "-5", "abc", "9999999999", "\"\""}) {
        // Typing is expected to succeed even for a refused entry, so the refusal shows just in the
        // two checks after it. The score is still 7 at the start of each round, and 9999999999 is
        // refused for being above 2147483647.
        Ok(std::string("type inputMaxScore ") + refused);
        EXPECT_EQ(Value("text inputMaxScore"), "7") << refused;
        EXPECT_EQ(Value("state intMaxScore"), "7") << refused;
    }

    // Bea connects after the choices were made, so her values must come from the state the host
    // holds, not from commands heard as they were sent. Mode 2 is True/False here; the 2 in the
    // offline test belongs to intGameMode, a different value.
    Peer& late = JoinPeer("Bea");
    EXPECT_EQ(late.settings.v_intMode.Get(), 2);
    EXPECT_EQ(late.settings.v_intLevel.Get(), 3);
    EXPECT_EQ(late.settings.v_intMaxScore.Get(), 7);

    // A mode picked without a level changes this device alone.
    Ok("tap buttonChange");
    Ok("tap buttonModeMemorize");
    // Closing the list without tapping a level leaves the choice half made: intMode is already 4
    // on the host, while the shared mode and its label keep True/False.
    Ok("tap buttonCloseLevels");
    // Gives a wrongly sent change time to arrive, so that the peer's unchanged 2 means something.
    Run(0.3);
    EXPECT_EQ(Value("state intMode"), "4");
    EXPECT_EQ(late.settings.v_intMode.Get(), 2);
    EXPECT_EQ(Value("text textMode"), "True/False");
}

TEST_F(MatchSettings, AWinScoreAbove100IsUsedOnceAndTheNextVisitStartsAt10) {
    HostGame();
    Ok("type inputMaxScore 250");
    EXPECT_EQ(Value("state intMaxScore"), "250");
    Ok("tap buttonBack");
    EXPECT_EQ(Value("scene"), "MenuScene");
    // Asking for a count answers 0 when nothing has the name, while asking for visibility gives an
    // error, hence the two forms of check.
    EXPECT_EQ(Value("count backButton"), "0") << "the lobby goes with the home screen";
    EXPECT_EQ(Do("visible panelMode"), "err no panelMode") << "and the screen's dialogs with the screen";
    Ok("tap buttonMulti");
    Run(0.1);
    EXPECT_EQ(Value("scene"), "MultiScene");
    // The 250 was in use until the lobby was left, so the 10 shows that it was not carried into
    // this visit. The Offline status shows that hosting ended too.
    EXPECT_EQ(Value("text inputMaxScore"), "10");
    EXPECT_EQ(Value("text statusInfo"), "Offline");
}

TEST_F(MatchSettings, ALockedLevelIsBoughtForAHundredCoins) {
    // Exactly the price of one level: the first purchase leaves 0 coins, which sets up the refusal
    // at the end of the test.
    Ok("set-pref-int userCoin 100");
    HostGame();
    Ok("tap buttonChange");
    Ok("tap buttonModeInput");
    EXPECT_EQ(Value("visible 0/buttonLocked"), "false") << "the first level is always open";
    EXPECT_EQ(Value("visible 1/buttonLocked"), "true");
    Ok("tap 1/buttonLocked");
    EXPECT_EQ(Value("visible panelLocked"), "true");
    EXPECT_EQ(Value("visible buttonLockedUnlock"), "true");
    Ok("tap buttonLockedUnlock");
    EXPECT_EQ(Value("visible panelLocked"), "false");
    EXPECT_EQ(Value("text textUserCoin"), "0");
    // The purchase is stored per mode and level index, so lockedInput_1 stands for the second
    // level of the Input mode.
    EXPECT_EQ(Value("pref-int lockedInput_1"), "1");
    EXPECT_EQ(Value("visible 1/buttonLocked"), "false");

    // Without the coins only the way out is offered.
    Ok("tap 2/buttonLocked");
    // The dialog still opens with 0 coins but without its unlock button. Closing it returns to the
    // level list, so another level can be picked.
    EXPECT_EQ(Value("visible buttonLockedUnlock"), "false");
    Ok("tap buttonCloseLocked");
    EXPECT_EQ(Value("visible panelLocked"), "false");
    EXPECT_EQ(Value("visible panelLevels"), "true");
}

} // namespace
} // namespace kalova::testing

// The game played with the keyboard alone, no pointer event at all: the
// focus ring is moved with Tab and the arrows and pressed with Return or
// Space, Escape goes back. A whole single-player run, a duel game and the
// main menu's dialogs.
#include <gtest/gtest.h>
#include <sstream>
#include "engine/Input.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

class KeyboardOnly : public ScreenTest {
protected:
    // Tabs until the ring is on `name` (a full round of the screen's controls at most), then Return.
    void Press(const std::string& name, const char* key = "Return") {
        FocusOn(name);
        Ok(std::string("key ") + key);
    }
    void FocusOn(const std::string& name) {
        for (int i = 0; i < 80 && Value("focus") != name; ++i) Ok("key Tab");
        ASSERT_EQ(Value("focus"), name) << "Tab never reached " << name;
    }
};

TEST_F(KeyboardOnly, AWholeSinglePlayerRun) {
    Load("MenuScene");
    Press("buttonSingle");
    EXPECT_EQ(Value("scene"), "SingleScene");
    Press("buttonModeChoice");
    EXPECT_EQ(Value("scene"), "SingleLevelScene");
    Press("0");
    ASSERT_EQ(Value("scene"), "SinglePlayScene");
    Ok("advance 3.1");
    for (int q = 1; q <= 10; ++q) {
        ASSERT_EQ(Value("state intQuestionNo"), std::to_string(q));
        Press(std::string("button") + "ABCD"[RightOption()], q % 2 ? "Return" : "Space");
        Ok("advance 0.6");
    }
    ASSERT_EQ(Value("visible panelFinish"), "true");
    EXPECT_NE(Value("pref-int scoreChoice_0"), "0");
    Press("buttonCloseFinish");
    EXPECT_EQ(Value("scene"), "SingleLevelScene");
    Ok("key Escape");
    EXPECT_EQ(Value("scene"), "SingleScene");
}

TEST_F(KeyboardOnly, TypedAnswersAfterMovingAboutWithTheRing) {
    Load("MenuScene");
    Press("buttonSingle");
    Press("buttonModeInput");
    Press("0");
    ASSERT_EQ(Value("scene"), "SinglePlayScene");
    Ok("advance 3.1");
    for (int q = 1; q <= 3; ++q) {
        FocusOn("buttonBack"); // the ring is on a control that would leave the run
        std::istringstream in(Value("answer"));
        std::string typed;
        in >> typed;
        for (char digit : typed) Ok(std::string("key ") + digit);
        Ok("key Return");
        Ok("advance 0.6");
        ASSERT_EQ(Value("scene"), "SinglePlayScene") << "Return gave the answer, it did not press the ring's control";
        EXPECT_EQ(Value("state intQuestionNo"), std::to_string(q + 1));
    }
}

TEST_F(KeyboardOnly, ADuelGameToItsFinish) {
    Load("MenuScene");
    Press("buttonDuel");
    EXPECT_EQ(Value("scene"), "DuelScene");
    Press("buttonModeTrueFalse");
    Press("0");
    ASSERT_EQ(Value("scene"), "DuelPlayScene");
    Ok("advance 3.1");
    const char* options[] = {"buttonTrue", "buttonFalse"};
    for (int i = 0; i < 40 && Value("visible panelFinish") == "false"; ++i) {
        Press(std::string(options[RightOption()]) + "_2"); // the far player takes every question
        Ok("advance 1.1");
    }
    ASSERT_EQ(Value("visible panelFinish"), "true");
    EXPECT_EQ(Value("visible panelFinish_2"), "true");
}

TEST_F(KeyboardOnly, TheMenuDialogs) {
    Load("MenuScene");
    // The name: the dialog opens typing in its field, and Return confirms the dialog.
    Press("buttonPlayerInfo");
    ASSERT_EQ(Value("visible panelPlayerInfo"), "true");
    EXPECT_EQ(Value("focus"), "inputUserName");
    Ok("key Ctrl+A");
    engine::Input::TextEntered("Ana");
    Ok("key Return");
    EXPECT_EQ(Value("visible panelPlayerInfo"), "false");
    EXPECT_EQ(Value("pref-string userName"), "Ana");

    // The language drop-down: its list takes the ring.
    Press("dropdownLanguage");
    Ok("key Down");
    FocusOn("Item 1");
    Ok("key Return");
    EXPECT_EQ(Value("pref-string Language"), "id");

    // The ways to play: a switch flips with Space, Escape closes.
    Press("buttonMoreOptions");
    Press("toggleReadAloud", "Space");
    EXPECT_EQ(Value("pref-int ReadAloud"), "1");
    Ok("key Escape");
    EXPECT_EQ(Value("visible panelMoreOptions"), "false");

    // Quit asks first; Escape answers no.
    Press("buttonQuit");
    EXPECT_EQ(Value("visible panelQuit"), "true");
    FocusOn("buttonQuitNo");
    Ok("key Escape");
    EXPECT_EQ(Value("visible panelQuit"), "false");
    EXPECT_EQ(Value("scene"), "MenuScene");
}

} // namespace
} // namespace kalova::testing

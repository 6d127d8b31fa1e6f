// Every dialog of every screen takes the keyboard as it opens: the ring is on
// one of the dialog's own controls (its default button, or the field to type
// in), drawn there, and Return presses it. The ring is never left on a control
// that is hidden or covered.
#include <gtest/gtest.h>
#include "engine/FocusNavigation.h"
#include "engine/SceneManager.h"
#include "tests/access/DrawnScreens.h"

namespace kalova::testing {
namespace {

class DialogFocus : public DrawnScreens {
protected:
    bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24;
    }
    // The ring's dark line is drawn just outside the focused control's left and right sides.
    void ExpectRingDrawnAround(const std::string& where) {
        engine::GameObject* focused = engine::FocusNavigation::Focused();
        ASSERT_TRUE(focused) << where;
        const engine::Rect r = focused->WorldRect();
        const engine::test::Picture frame = Frame(true);
        const engine::Color dark = engine::Color::Hex(0x14162B);
        EXPECT_TRUE(Near(frame.At(int(r.x) - 5, int(r.y + r.h / 2)), dark)) << where << " " << focused->name();
        EXPECT_TRUE(Near(frame.At(int(r.x + r.w) + 4, int(r.y + r.h / 2)), dark)) << where << " " << focused->name();
    }
};

bool Inside(const engine::GameObject* o, const std::string& dialogName) {
    for (; o; o = o->parent())
        if (o->name() == dialogName) return true;
    return false;
}

TEST_F(DialogFocus, EveryDialogPutsTheRingOnOneOfItsOwnControlsAsItOpens) {
    int dialogs = 0;
    ForEveryScreen([&](const std::string& where) {
        const size_t space = where.rfind(' ');
        if (where.back() == ')' || space == std::string::npos) return; // the screen itself, no dialog open
        const std::string dialog = where.substr(space + 1);
        bool shown = false; // a kept screen's dialog (the lobby's) cannot show over another screen
        engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
            shown = shown || (o.name() == dialog && o.activeInHierarchy());
        });
        if (!shown) return;
        ++dialogs;
        engine::GameObject* focused = engine::FocusNavigation::Focused();
        ASSERT_TRUE(focused) << where << ": no ring";
        EXPECT_TRUE(Inside(focused, dialog)) << where << ": the ring is on " << focused->name();
        ExpectRingDrawnAround(where);
    });
    EXPECT_GT(dialogs, 20) << "the walk opened too few dialogs to say much";
}

TEST_F(DialogFocus, ReturnPressesTheDefaultOfTheFinishAndOfThePause) {
    // Quitting asks first, and the answer under the ring is no.
    Load("MenuScene");
    Ok("tap buttonQuit");
    EXPECT_EQ(Value("focus"), "buttonQuitNo");
    Ok("key Return");
    EXPECT_EQ(Value("visible panelQuit"), "false");
    EXPECT_EQ(Value("scene"), "MenuScene");

    // A single run to its finish with the pointer: the ring comes with the finish, and Return is its OK.
    Load("MenuScene");
    Ok("tap buttonSingle");
    Ok("tap buttonModeChoice");
    Ok("tap 0");
    Ok("advance 3.1");
    for (int q = 0; q < 10; ++q) {
        Ok(std::string("tap button") + "ABCD"[RightOption()]);
        Ok("advance 0.6");
    }
    ASSERT_EQ(Value("visible panelFinish"), "true");
    EXPECT_EQ(Value("focus"), "buttonCloseFinish");
    ExpectRingDrawnAround("single finish");
    Ok("key Return");
    EXPECT_EQ(Value("scene"), "SingleLevelScene");

    // The duel: the pause goes on playing, the finish plays again, both on player 1's half.
    Load("MenuScene");
    Ok("tap buttonDuel");
    Ok("tap buttonModeChoice");
    Ok("tap 0");
    Ok("advance 3.1");
    Ok("key Escape");
    ASSERT_EQ(Value("visible panelPaused"), "true");
    EXPECT_EQ(Value("focus"), "buttonPausedNo");
    Ok("key Return");
    EXPECT_EQ(Value("visible panelPaused"), "false");
    for (int q = 0; q < 40 && Value("visible panelFinish") == "false"; ++q) {
        Ok(std::string("tap button") + "ABCD"[RightOption()]);
        Ok("advance 1.1");
    }
    ASSERT_EQ(Value("visible panelFinish"), "true");
    EXPECT_EQ(Value("focus"), "buttonFinishAgain");
    ExpectRingDrawnAround("duel finish");
    Ok("key Return");
    EXPECT_EQ(Value("visible panelFinish"), "false");
    EXPECT_EQ(Value("scene"), "DuelPlayScene");
}

TEST_F(DialogFocus, TheRingIsNeverOnAHiddenOrCoveredControlAndComesBackToTheDropDownAfterAPick) {
    Load("MenuScene");
    Ok("advance 0.1");
    for (int i = 0; i < 40 && Value("focus") != "buttonQuit"; ++i) Ok("key Tab");
    ASSERT_EQ(Value("focus"), "buttonQuit");
    // Covered by a dialog opened without the keyboard: no ring on it, and Return does not press it.
    engine::GameObject* info = nullptr;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        if (o.name() == "panelInfo") info = &o;
    });
    ASSERT_TRUE(info);
    info->SetActive(true);
    EXPECT_TRUE(Inside(engine::FocusNavigation::Focused(), "panelInfo"));
    Ok("key Escape");
    EXPECT_EQ(Value("visible panelQuit"), "false");

    // A pick from the drop-down's list: the ring is back on the drop-down, and Tab goes on from there.
    for (int i = 0; i < 40 && Value("focus") != "dropdownLanguage"; ++i) Ok("key Tab");
    ASSERT_EQ(Value("focus"), "dropdownLanguage");
    Ok("key Return");
    Ok("key Down");
    Ok("key Down");
    ASSERT_EQ(Value("focus"), "Item 1");
    Ok("key Return");
    EXPECT_EQ(Value("pref-string Language"), "id");
    EXPECT_EQ(Value("focus"), "dropdownLanguage");
    Ok("key Tab");
    EXPECT_NE(Value("focus"), "buttonPlayerInfo") << "Tab did not start over from the top";

    // Hidden under the ring: the control's panel goes away, and the ring with it.
    for (int i = 0; i < 40 && Value("focus") != "buttonPlayerInfo"; ++i) Ok("key Tab");
    engine::GameObject* focused = engine::FocusNavigation::Focused();
    ASSERT_TRUE(focused);
    focused->SetActive(false);
    EXPECT_EQ(Value("focus"), "");
    Ok("key Return");
    EXPECT_EQ(Value("visible panelPlayerInfo"), "false");
}

} // namespace
} // namespace kalova::testing

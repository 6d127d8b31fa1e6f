// The progress and multiplayer screens at the largest type, in both languages:
// their pages run below the screen, and the wheel, the page keys, the focus
// ring and a tap each bring what is below the fold into view, as drawn.
#include <gtest/gtest.h>
#include "engine/Input.h"
#include "locale/LanguageController.h"
#include "tests/access/DrawnScreens.h"

namespace kalova::testing {
namespace {

class ScrollingPage : public DrawnScreens {
protected:
    // Whether the text held by the object `name` is drawn whole, in the page's window and under no dialog.
    bool ShownWhole(const std::string& name) {
        for (const DrawnText& drawn : Texts())
            if (drawn.path.size() >= name.size() &&
                drawn.path.compare(drawn.path.size() - name.size(), name.size(), name) == 0)
                return !drawn.covered;
        return false;
    }
    float Top(const std::string& name) { return std::stof(Value("where " + name).substr(3)); }
    // The screen at the largest type in the language.
    void Open(const char* scene, const char* language) {
        LanguageController::SetLanguage(language);
        Ok("set-pref-int TextSize 2");
        Load(scene);
        Ok("advance 0.1");
    }
};

TEST_F(ScrollingPage, WhatIsBelowTheFoldOfTheProgressPageComesIntoViewByWheelKeysRingAndTap) {
    for (const char* language : {"en", "id"}) {
        SCOPED_TRACE(language);
        Open("ProgressScene", language);
        ASSERT_TRUE(ShownWhole("textPlotTitle"));
        ASSERT_FALSE(ShownWhole("textPracticeWeak")) << "the page runs below the screen at this size";

        for (int i = 0; i < 5 && !ShownWhole("textPracticeWeak"); ++i) Ok("key PageDown");
        EXPECT_TRUE(ShownWhole("textPracticeWeak"));
        EXPECT_FALSE(ShownWhole("textPlotTitle")) << "scrolled up out of the window, not drawn over the tabs";
        EXPECT_TRUE(ShownWhole("textTabOverview"));
        Ok("key Home");
        EXPECT_TRUE(ShownWhole("textPlotTitle"));

        const float top = Top("textPlotTitle");
        engine::Input::QueueWheel({270, 600}, -2);
        Ok("advance 0.05");
        EXPECT_FLOAT_EQ(Top("textPlotTitle"), top - 120) << "two notches of the wheel";
        Ok("key Home");

        // The ring goes from the tabs to the button below the fold, and the page follows it.
        for (int i = 0; i < 6 && Value("focus") != "buttonPracticeWeak"; ++i) Ok("key Tab");
        ASSERT_EQ(Value("focus"), "buttonPracticeWeak");
        EXPECT_TRUE(ShownWhole("textPracticeWeak"));
        Ok("key Return");
        EXPECT_EQ(Value("visible panelPracticeMode"), "true");
        Ok("key Escape");

        // The driver taps what is below the fold as a player would: scrolled into view first.
        Ok("key Home");
        Ok("tap buttonPracticeWeak");
        EXPECT_EQ(Value("visible panelPracticeMode"), "true");
        Ok("key Escape");
        Ok("key End");
        Ok("tap buttonTabForms");
        EXPECT_TRUE(ShownWhole("textGrid")) << "a page shown is read from its top";
    }
}

// The lobby's panels are kept across screens, outside the page, and follow it under the status bar.
TEST_F(ScrollingPage, TheLobbyBelowTheMultiplayerSettingsComesIntoViewAndPassesUnderTheBar) {
    for (const char* language : {"en", "id"}) {
        SCOPED_TRACE(language);
        Open("MultiScene", language);
        ASSERT_TRUE(ShownWhole("textMode"));
        ASSERT_FALSE(ShownWhole("textCreateHost")) << "the lobby runs below the screen at this size";
        for (int i = 0; i < 12 && Value("focus") != "buttonCreateHost"; ++i) Ok("key Tab");
        ASSERT_EQ(Value("focus"), "buttonCreateHost");
        EXPECT_TRUE(ShownWhole("textCreateHost"));
        EXPECT_FALSE(ShownWhole("textTitle")) << "scrolled up under the bar, not drawn over it";
        EXPECT_TRUE(ShownWhole("statusInfo"));
        Ok("key Home");
        EXPECT_TRUE(ShownWhole("textTitle"));
    }
}

} // namespace
} // namespace kalova::testing

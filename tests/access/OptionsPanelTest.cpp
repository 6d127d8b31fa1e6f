// The ways to play on the main menu: each switch and the text size are kept
// in the profile at once, shown as stored when the menu comes back, and the
// dialog speaks the language chosen beside it.
#include <gtest/gtest.h>
#include "engine/TextScale.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

class OptionsPanel : public ScreenTest {};

TEST_F(OptionsPanel, SwitchesAndTextSizeAreStoredAndShownAgain) {
    Load("MenuScene");
    EXPECT_EQ(Value("visible panelMoreOptions"), "false");
    Ok("tap buttonMoreOptions");
    EXPECT_EQ(Value("visible panelMoreOptions"), "true");
    // Shapes start on; the rest start off.
    EXPECT_EQ(Value("pref-int HideShapes"), "0");
    Ok("tap toggleCalmMode");
    Ok("tap toggleReadAloud");
    Ok("tap toggleShapes");
    Ok("select dropdownTextSize 2");
    EXPECT_EQ(Value("pref-int CalmMode"), "1");
    EXPECT_EQ(Value("pref-int ReadAloud"), "1");
    EXPECT_EQ(Value("pref-int HideShapes"), "1");
    EXPECT_EQ(Value("pref-int TextSize"), "2");
    EXPECT_EQ(engine::TextScale::Get(), 1.5f);
    Ok("tap buttonCloseMoreOptions");
    EXPECT_EQ(Value("visible panelMoreOptions"), "false");

    EXPECT_EQ(Do("tap toggleCalmMode"), "err no toggleCalmMode"); // a closed dialog takes no taps
    EXPECT_EQ(Value("pref-int CalmMode"), "1");

    Ok("set-pref-int TextSize 1");
    Load("MenuScene");
    EXPECT_EQ(engine::TextScale::Get(), 1.25f);
    Ok("tap buttonMoreOptions");
    Ok("tap toggleCalmMode");
    EXPECT_EQ(Value("pref-int CalmMode"), "0"); // it showed the stored "on", so a tap turns it off
}

TEST_F(OptionsPanel, TheDialogFollowsTheLanguage) {
    Load("MenuScene");
    EXPECT_EQ(Value("text textCalmMode"), "Calm mode");
    Ok("select dropdownLanguage 1");
    EXPECT_EQ(Value("text textCalmMode"), "Mode tenang");
    EXPECT_EQ(Value("text textTextSize"), "Ukuran teks");
    Ok("tap buttonMoreOptions");
    Ok("select dropdownTextSize 1");
    EXPECT_EQ(Value("pref-int TextSize"), "1");
}

} // namespace
} // namespace kalova::testing

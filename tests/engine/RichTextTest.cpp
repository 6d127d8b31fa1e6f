// The markup of labels: what is shown and how.
#include "engine/RichText.h"
#include <gtest/gtest.h>
#include "engine/Canvas.h"

using namespace engine;

TEST(RichText, TagsStyleTheTextAndUnknownTagsShowAsTyped) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    const Case cases[] = {
        {"<size=+10>K</size>ALOVA", "KALOVA"},
        {"Level 3<br>Go", "Level 3\nGo"},
        {"<u>Title: God</u><br>Score: 0", "Title: God\nScore: 0"},
        {"<sprite=2> + <sprite=7>", "2 + 7"},
        {"a <b>c", "a <b>c"},
        {"3 < 4", "3 < 4"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainText(c.markup), c.plain) << c.markup;

    auto pieces = ParseRichText("<size=+10>K</size>A <u>b</u>");
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].sizeDelta, 10);
    EXPECT_EQ(pieces[1].sizeDelta, 0);
    EXPECT_TRUE(pieces[3].underline);
}

TEST(RichText, WrapsAtBlanksWithinTheFrame) {
    NullCanvas measure;
    auto pieces = ParseRichText("Win the previous level to unlock this level !");
    RichLayout narrow = LayoutRichText(pieces, measure, 20, false, 150, 400, HAlign::Center, VAlign::Middle, true);
    RichLayout wide = LayoutRichText(pieces, measure, 20, false, 2000, 400, HAlign::Center, VAlign::Middle, true);
    EXPECT_GT(narrow.height, wide.height);
    for (auto& p : narrow.pieces) EXPECT_LE(p.box.x + p.box.w, 150.5f) << p.text;
}

TEST(RichText, AnEscapedNameShowsEveryCharacterAsTypedAtTheBaseSize) {
    const char* names[] = {"<size=+50>Bob", "a<br>b", "<u>x</u>", "<sprite=3>", "<lt>", "Ann", "<<>>", "<"};
    for (const char* name : names) {
        std::string shown = "Hi " + EscapeRichText(name) + " !";
        EXPECT_EQ(PlainText(shown), std::string("Hi ") + name + " !") << name;
        for (const RichPiece& p : ParseRichText(shown)) {
            EXPECT_EQ(p.sizeDelta, 0) << name;
            EXPECT_FALSE(p.underline) << name;
            EXPECT_NE(p.kind, RichPiece::Sprite) << name;
            EXPECT_NE(p.kind, RichPiece::Break) << name;
        }
    }
    EXPECT_EQ(PlainText(EscapeRichText("two\nlines")), "two lines") << "a peer's line break stays on the line";
}

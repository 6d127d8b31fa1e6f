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

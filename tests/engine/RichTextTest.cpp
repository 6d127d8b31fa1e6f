// The markup of labels: what is shown and how.
#include "engine/RichText.h"
#include <gtest/gtest.h>
#include "engine/Canvas.h"

using namespace engine;

// Takes label markup through three steps: parsing into styled pieces, laying those pieces out in a
// frame, and escaping player names so that none of their characters act as markup. PlainText gives
// the visible characters, while ParseRichText and LayoutRichText expose size, underline and
// position. Layout depends on the canvas that measures text, so the tests pass in simple canvases
// whose widths can be worked out by hand.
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

    // K, A, the blank and b come out as four pieces, so the underlined b is at index 3. The count
    // is asserted first because the lines below index into the vector.
    auto pieces = ParseRichText("<size=+10>K</size>A <u>b</u>");
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].sizeDelta, 10);
    EXPECT_EQ(pieces[1].sizeDelta, 0);
    EXPECT_TRUE(pieces[3].underline);
}

TEST(RichText, WrapsAtBlanksWithinTheFrame) {
    NullCanvas measure;
    auto pieces = ParseRichText("Win the previous level to unlock this level !");
    // Both layouts use the same pieces and differ only in frame width, so a greater height can
    // only come from more lines.
    RichLayout narrow = LayoutRichText(pieces, measure, 20, false, 150, 400, HAlign::Center, VAlign::Middle, true);
    RichLayout wide = LayoutRichText(pieces, measure, 20, false, 2000, 400, HAlign::Center, VAlign::Middle, true);
    EXPECT_GT(narrow.height, wide.height);
    // Half a unit over the frame width of 150 is allowed for float rounding.
    for (auto& p : narrow.pieces) EXPECT_LE(p.box.x + p.box.w, 150.5f) << p.text;
}

TEST(RichText, AnEscapedNameShowsEveryCharacterAsTypedAtTheBaseSize) {
    const char* names[] = {"<size=+50>Bob", "a<br>b", "<u>x</u>", "<sprite=3>", "<lt>", "Ann", "<<>>", "<"};
    for (const char* name : names) {
        // Text stands on both sides of the name because an unclosed tag such as <size=+50> would
        // otherwise also restyle what follows it.
        std::string shown = "Hi " + EscapeRichText(name) + " !";
        EXPECT_EQ(PlainText(shown), std::string("Hi ") + name + " !") << name;
        // Comparing the text alone would not show a style that leaked in, so the pieces are
        // checked as well.
        for (const RichPiece& p : ParseRichText(shown)) {
            EXPECT_EQ(p.sizeDelta, 0) << name;
            EXPECT_FALSE(p.underline) << name;
            EXPECT_NE(p.kind, RichPiece::Sprite) << name;
            EXPECT_NE(p.kind, RichPiece::Break) << name;
        }
    }
    EXPECT_EQ(PlainText(EscapeRichText("two\nlines")), "two lines") << "a peer's line break stays on the line";
}

// A font whose text is not the sum of its words: each measured piece loses a
// little at its ends, as rounding and side bearings do.
class TrimmingCanvas : public NullCanvas {
public:
    // Ten units a byte less 3 for each measured piece: "one two" is 67 whole, but 27 + 7 + 27 = 61
    // in parts. An empty text is 0, as it would otherwise get a negative width.
    Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override {
        return {utf8.empty() ? 0 : float(utf8.size()) * 10 - 3, style.size * 1.2f};
    }
};

TEST(RichText, TheWordsOfALineAreOneRunMeasuredWhole) {
    TrimmingCanvas measure;
    RichLayout one = LayoutRichText(ParseRichText("Bahasa Indonesia"), measure, 20, false, 400, 100, HAlign::Left,
                                    VAlign::Top, true);
    ASSERT_EQ(one.pieces.size(), 1u);
    EXPECT_EQ(one.pieces[0].text, "Bahasa Indonesia");
    // Measured whole this is 157; adding up "Bahasa", the blank and "Indonesia" would give 57 + 7
    // + 87 = 151.
    EXPECT_EQ(one.width, 16 * 10 - 3);

    // Wrapped: a run a line, without the blank at the break; styled parts are runs of their own.
    RichLayout wrapped = LayoutRichText(ParseRichText("one two three <u>four</u> five"), measure, 20, false, 140, 400,
                                        HAlign::Left, VAlign::Top, true);
    std::vector<std::string> runs;
    for (const PlacedPiece& p : wrapped.pieces) runs.push_back(p.text);
    EXPECT_EQ(runs, (std::vector<std::string>{"one two three", "four", " five"}));
    EXPECT_TRUE(wrapped.pieces[1].underline);
    EXPECT_EQ(wrapped.pieces[1].box.y, wrapped.pieces[2].box.y) << "four and five share the second line";
    // The blank belongs to the run " five", so that run starts exactly where "four" ends, with no
    // gap added by the layout.
    EXPECT_EQ(wrapped.pieces[2].box.x, wrapped.pieces[1].box.x + wrapped.pieces[1].box.w);
}

// U+2068 and U+2069 open and close a directional isolate. Without them a right-to-left name could
// reorder neighbouring digits and punctuation. One right-to-left letter anywhere is enough to wrap
// the whole name, even if it begins with Latin letters, while accents and emoji alone do not cause
// it.
TEST(RichText, ARightToLeftNameIsIsolatedFromTheTextAroundIt) {
    EXPECT_EQ(EscapeRichText("\u05E9\u05E8\u05D4"), "\u2068\u05E9\u05E8\u05D4\u2069");
    EXPECT_EQ(EscapeRichText("Ali \u0639\u0644\u064A"), "\u2068Ali \u0639\u0644\u064A\u2069");
    EXPECT_EQ(EscapeRichText("Zo\u00EB \U0001F600"), "Zo\u00EB \U0001F600") << "left-to-right names stay as they are";
}

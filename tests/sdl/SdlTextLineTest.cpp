// Lines of text as SDL_ttf draws them for the game: right-to-left words in
// their visual order, letters DejaVu lacks from an installed face, colour
// emoji in colour and as tall as the line.
#include "engine/sdl/SdlTextLine.h"
#include <gtest/gtest.h>
#include <memory>

namespace engine {
namespace {

class SdlTextLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fonts = SdlFonts::Open(error);
        ASSERT_TRUE(fonts) << error;
    }
    // The drawn line, and for each column how many of its pixels have ink.
    std::vector<int> InkColumns(const std::string& text, SDL_Color color = {255, 255, 255, 255}) {
        SDL_Surface* s = RenderLine(*fonts, text, false, 40, color);
        EXPECT_TRUE(s) << text;
        if (!s) return {};
        SDL_Point measured = MeasureLine(*fonts, text, false, 40);
        EXPECT_EQ(s->w, measured.x) << "drawn as wide as measured: " << text;
        EXPECT_EQ(s->h, measured.y) << text;
        std::vector<int> columns(size_t(s->w), 0);
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
                if (a > 128) ++columns[size_t(x)];
            }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return columns;
    }
    // Where the tallest stroke is, as a share of the line's width.
    double TallestAt(const std::string& text) {
        std::vector<int> columns = InkColumns(text);
        if (columns.empty()) return -1;
        size_t best = size_t(std::max_element(columns.begin(), columns.end()) - columns.begin());
        return double(best) / double(columns.size());
    }
    std::unique_ptr<SdlFonts> fonts;
};

TEST_F(SdlTextLineTest, RightToLeftWordsStandInTheirVisualOrderInALeftToRightLine) {
    // Alef, the tallest letter, is written first: it stands at the right of its words.
    EXPECT_GT(TallestAt("\u0627 \u0628\u0628\u0628\u0628"), 0.8) << "Arabic";
    EXPECT_GT(TallestAt("\u05DA \u05E0\u05E0\u05E0\u05E0"), 0.8) << "Hebrew: final kaf";
    EXPECT_LT(TallestAt("l mmmm"), 0.2) << "Latin stays left to right";

    // A ranking row with an isolated name (as names are put into texts).
    std::vector<TextRun> runs =
        SplitIntoRuns(*fonts, "1) \u2068\u0645\u062D\u0645\u062F \u0639\u0644\u064A\u2069 [5]", false);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "1) ");
    EXPECT_TRUE(runs[1].rightToLeft);
    EXPECT_EQ(runs[1].script, "Arab");
    EXPECT_EQ(runs[1].text, "\u0645\u062D\u0645\u062F \u0639\u0644\u064A")
        << "in reading order for shaping, without the isolate marks";
    EXPECT_EQ(runs[2].text, " [5]") << "the ranking's parts stay where a left-to-right line puts them";
}

TEST_F(SdlTextLineTest, ALineOfPlainLettersDigitsAndSignsIsOneRunOfItsScript) {
    struct Case {
        const char* text;
        bool bold;
        const char* script; // digits and signs alone are common to every script
    };
    for (const Case& c : {Case{"99,998", true, "Zyyy"}, Case{"Pilih Tingkat", false, "Latn"},
                          Case{"1) Ann [5]", true, "Latn"}, Case{"+50,000", false, "Zyyy"}}) {
        SCOPED_TRACE(c.text);
        std::vector<TextRun> runs = SplitIntoRuns(*fonts, c.text, c.bold);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].face, c.bold ? SdlFonts::kBold : SdlFonts::kRegular);
        EXPECT_EQ(runs[0].text, c.text);
        EXPECT_FALSE(runs[0].rightToLeft);
        EXPECT_EQ(runs[0].script, c.script);
    }
}

TEST_F(SdlTextLineTest, LettersDejaVuLacksComeFromAnInstalledFace) {
    for (const char* text : {"\u4E2D\u6587", "\U0001F600"}) {
        SCOPED_TRACE(text);
        std::vector<TextRun> runs = SplitIntoRuns(*fonts, std::string("a ") + text, false);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].face, SdlFonts::kRegular);
        EXPECT_NE(runs[1].face, SdlFonts::kRegular);
        std::vector<int> columns = InkColumns(text);
        int inked = 0;
        for (int c : columns) inked += c > 0;
        EXPECT_GT(inked, int(columns.size()) / 2) << "drawn, not an empty box";
    }
}

TEST_F(SdlTextLineTest, AnEmojiIsInColourAndAsTallAsTheLineWhateverTheTextColour) {
    SDL_Point emoji = MeasureLine(*fonts, "\U0001F600", false, 40), letter = MeasureLine(*fonts, "M", false, 40);
    EXPECT_EQ(emoji.y, letter.y);
    EXPECT_LT(emoji.x, letter.x * 2) << "scaled down to the line, not at the face's own 109 pixels";
    SDL_Surface* s = RenderLine(*fonts, "\U0001F600", false, 40, SDL_Color{34, 34, 34, 255});
    ASSERT_TRUE(s);
    int coloured = 0;
    SDL_LockSurface(s);
    for (int i = 0; i < s->w * s->h; ++i) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[i], s->format, &r, &g, &b, &a);
        if (a > 200 && r > 150 && r > b + 60) ++coloured; // the face's yellow
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    EXPECT_GT(coloured, 100);
}

TEST_F(SdlTextLineTest, EveryPixelOfALineIsTheTextsColourWithItsInkAsTheAlpha) {
    // So the line blends onto any background as that colour: no edge comes out darker or tinted.
    const SDL_Color ink{0x1E, 0x88, 0xE5, 255};
    for (const char* text : {"99,998", "Pilih Tingkat", "1) \u2068\u0645\u062D\u0645\u062F\u2069 [5]"}) {
        SCOPED_TRACE(text);
        SDL_Surface* s = RenderLine(*fonts, text, true, 32, ink);
        ASSERT_TRUE(s);
        SDL_LockSurface(s);
        int inked = 0, off = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
                inked += a > 0;
                off += a > 0 && (r != ink.r || g != ink.g || b != ink.b);
            }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        EXPECT_GT(inked, 100);
        EXPECT_EQ(off, 0) << "pixels of another colour";
    }
}

} // namespace
} // namespace engine

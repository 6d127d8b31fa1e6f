// Larger type, for players who need it, at 1.25x and 1.5x on every screen and
// dialog in both languages: the layouts make room for it, so no drawn word
// leaves the box of the object that holds the text, no two texts overlap and
// no text runs under a control that is not its own. Every text's letters, as
// drawn, are at least 0.9 of the factor taller than at 1x.
#include <gtest/gtest.h>
#include "engine/TextScale.h"
#include "locale/LanguageController.h"
#include "tests/access/DrawnScreens.h"
#include "tests/access/TextGrowth.h"

namespace kalova::testing {
namespace {

class LargeText : public DrawnScreens {};

TEST_F(LargeText, EveryTextGrowsWithTheFactorStaysInsideItsParentAndOverlapsNoOther) {
    ExpectTextsGrowInEveryLanguageAndSize(
        driver, *platform, dir, [this](const auto& check) { ForEveryScreen(check); }, 300);
}

// The progress screen's table of operations reads at 1x: no figure or name in it is set below 14 pixels, and
// the names' letters are drawn as tall as 14-pixel type draws them.
TEST_F(LargeText, TheProgressTableIsReadableAtTheSmallestSize) {
    for (const char* language : {"en", "id"}) {
        LanguageController::SetLanguage(language);
        Load("ProgressScene");
        Ok("advance 0.1");
        const std::vector<DrawnText> texts = Texts();
        const engine::test::Picture with = Frame(true), without = Frame(false);
        int words = 0;
        for (const DrawnText& drawn : texts) {
            if (drawn.path.find("Operations Card/operation") == std::string::npos) continue;
            // A capital of 14-pixel type is drawn 10 pixels tall; the operation's name always has one.
            if (drawn.path.find("operationName") != std::string::npos) {
                EXPECT_GE(InkHeight(drawn, with, without), 10) << language << " \"" << drawn.shown << "\"";
            }
            for (const DrawnText::Word& word : drawn.words) {
                ++words;
                EXPECT_GE(word.size, 14) << language << " " << drawn.path << " \"" << drawn.shown << "\"";
            }
        }
        EXPECT_GE(words, 20) << "the five operations with their three figures";
    }
}

// Every topic of how to play, on every page, at every size and in both languages: the rules grow by the whole
// factor and stay on the card, the pages turning where they would not fit.
TEST_F(LargeText, HowToPlayTurnsPagesRatherThanShrinkTheRules) {
    for (const char* language : {"en", "id"}) {
        LanguageController::SetLanguage(language);
        for (const char* topic : {"buttonTopicPlay", "buttonTopicModes", "buttonTopicScore", "buttonTopicKeys"}) {
            std::string allPages[3];
            for (int size = 0; size < 3; ++size) {
                SCOPED_TRACE(std::string(language) + " " + topic + " at size " + std::to_string(size));
                Ok("set-pref-int TextSize " + std::to_string(size));
                Load("HowToPlayScene");
                Ok(std::string("tap ") + topic);
                for (int page = 0; page < 8; ++page) {
                    for (const DrawnText& drawn : Texts()) {
                        if (drawn.path.find("textHowToBody") == std::string::npos) continue;
                        allPages[size] += drawn.shown + " ";
                        for (const DrawnText::Word& word : drawn.words) {
                            EXPECT_GE(word.size, 21 * engine::TextScale::Get() - 0.5f) << drawn.shown;
                            EXPECT_TRUE(Inside(word.box, drawn.parent)) << drawn.shown << " at " << Box(word.box);
                        }
                    }
                    if (Value("visible buttonHowToNext") != "true") break;
                    Ok("tap buttonHowToNext");
                }
            }
            EXPECT_EQ(allPages[1].size(), allPages[0].size()) << "every word of the topic is on one of its pages";
            EXPECT_EQ(allPages[2].size(), allPages[0].size()) << "every word of the topic is on one of its pages";
        }
    }
}

} // namespace
} // namespace kalova::testing

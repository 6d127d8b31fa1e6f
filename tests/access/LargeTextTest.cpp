// Larger type, for players who need it, at 1.25x and 1.5x on every screen and
// dialog in both languages: the layouts make room for it, so no drawn word
// leaves the box of the object that holds the text, no two texts overlap and
// no text runs under a control that is not its own. Every text's letters, as
// drawn, are at least 0.9 of the factor taller than at 1x.
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/InputField.h"
#include "engine/SceneManager.h"
#include "engine/ScrollArea.h"
#include "engine/TextScale.h"
#include "locale/LanguageController.h"
#include "tests/access/DrawnScreens.h"

namespace kalova::testing {
namespace {

class LargeText : public DrawnScreens {};

constexpr float kSlack = 1; // rounding of the layout

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// A word's box is its line's, with the gap between lines above and below the letters: that gap may touch
// the next line's.
engine::Rect Letters(const engine::Rect& word) { return {word.x, word.y + word.h * 0.1f, word.w, word.h * 0.8f}; }

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 2 * kSlack && h > 2 * kSlack;
}

std::string Box(const engine::Rect& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h));
}

std::string PathOf(const engine::GameObject& o) { return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name(); }

// Every control a tap reaches now (buttons, drop-downs, fields), by path, with its drawn rectangle.
std::vector<std::pair<std::string, engine::Rect>> Controls() {
    std::vector<std::pair<std::string, engine::Rect>> found;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        auto* button = o.GetComponent<engine::Button>();
        const bool field = o.GetComponent<engine::Dropdown>() || o.GetComponent<engine::InputField>();
        if (!o.activeInHierarchy() || (!field && (!button || !button->enabled() || !button->takesFocus))) return;
        engine::Rect r = o.WorldRect();
        // A control partly scrolled out of its window is reached only where it shows.
        if (const engine::ScrollArea* area = engine::ScrollArea::Around(o)) {
            const engine::Rect window = area->gameObject().WorldRect();
            const float top = std::max(r.y, window.y), bottom = std::min(r.y + r.h, window.y + window.h);
            if (bottom <= top) return;
            r = {r.x, top, r.w, bottom - top};
        }
        for (const engine::GameObject* hit = engine::SceneManager::HitTest(r.Center()); hit; hit = hit->parent())
            if (hit == &o) found.emplace_back(PathOf(o), r);
    });
    return found;
}

TEST_F(LargeText, EveryTextGrowsWithTheFactorStaysInsideItsParentAndOverlapsNoOther) {
    const float factors[] = {1, 1.25f, 1.5f};
    for (const char* language : {"en", "id"}) {
        std::map<std::string, int> atOne; // how tall each text's letters were drawn at 1x, by screen and path
        for (int size = 0; size < 3; ++size) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(factors[size]));
            LanguageController::SetLanguage(language);
            Ok("set-pref-int TextSize " + std::to_string(size));
            int checked = 0;
            ForEveryScreen([&](const std::string& where) {
                ASSERT_EQ(engine::TextScale::Get(), factors[size]);
                std::vector<DrawnText> texts = Texts();
                const auto controls = Controls();
                const engine::test::Picture with = Frame(true), without = Frame(false);
                for (size_t i = 0; i < texts.size(); ++i) {
                    const DrawnText& drawn = texts[i];
                    ++checked;
                    const std::string what = where + ": " + drawn.path + " \"" + drawn.shown + "\"";
                    for (const DrawnText::Word& word : drawn.words)
                        EXPECT_TRUE(Inside(word.box, drawn.parent))
                            << what << " drawn at " << Box(word.box) << " outside " << Box(drawn.parent);

                    // Growth is read from the drawn letters; under a dialog they are drawn over, and letters
                    // a few pixels tall measure too coarsely to say.
                    const std::string key = where + " " + drawn.path;
                    const int ink = drawn.covered ? 0 : InkHeight(drawn, with, without);
                    if (size == 0) {
                        if (ink > 0) atOne.emplace(key, ink); // where it first shows whole
                    } else if (auto one = atOne.find(key); one != atOne.end() && one->second >= 6 && ink > 0) {
                        EXPECT_GE(float(ink) / float(one->second), 0.9f * factors[size])
                            << what << " letters grew from " << one->second << " to " << ink << " pixels";
                    }

                    if (drawn.covered) continue; // under a dialog: what is read is the dialog
                    for (const auto& [control, rect] : controls) {
                        if (drawn.path.rfind(control + "/", 0) == 0 || drawn.path == control) continue; // its own
                        for (const DrawnText::Word& a : drawn.words)
                            EXPECT_FALSE(Overlap(Letters(a.box), rect))
                                << what << " at " << Box(a.box) << " runs under " << control << " at " << Box(rect);
                    }
                    for (size_t j = i + 1; j < texts.size(); ++j) {
                        if (texts[j].covered) continue;
                        for (const DrawnText::Word& a : drawn.words)
                            for (const DrawnText::Word& b : texts[j].words)
                                EXPECT_FALSE(Overlap(Letters(a.box), Letters(b.box)))
                                    << what << " at " << Box(a.box) << " overlaps " << texts[j].path << " \""
                                    << texts[j].shown << "\" at " << Box(b.box);
                    }
                }
            });
            EXPECT_GT(checked, 300) << "the walk reached too few texts to say much";
        }
    }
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

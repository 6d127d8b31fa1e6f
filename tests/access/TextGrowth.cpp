/*
 * Visits the same screens at three text sizes in each language and measures what was drawn on
 * them. One TextGrowth lasts through the sizes of a language: the letter heights it keeps at
 * factor 1 are what the heights at 1.25 and 1.5 are held against, so factor 1 has to come first.
 * Each check gathers the texts, the reachable controls and two pictures, then compares word boxes
 * with their parent, with the controls and with one another. Misfits are recorded without
 * stopping, so one visit can report several.
 */
#include "tests/access/TextGrowth.h"

#include <algorithm>
#include <gtest/gtest.h>
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/InputField.h"
#include "engine/SceneManager.h"
#include "engine/ScrollArea.h"
#include "engine/TextScale.h"
#include "locale/LanguageController.h"
#include "state/AccessOptions.h"

namespace kalova::testing {
namespace {

constexpr float kSlack = 1; // rounding of the layout

// A word's box is its line's, with the gap between lines above and below the letters: that gap may touch
// the next line's.
engine::Rect Letters(const engine::Rect& word) { return {word.x, word.y + word.h * 0.1f, word.w, word.h * 0.8f}; }

// The width and height of the shared area come out negative when the boxes lie apart. Both must
// exceed 2 units: spans 0 to 100 and 98 to 150 share 2 and pass as touching, while a start at 97
// shares 3 and counts, if the heights share more than 2 as well.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 2 * kSlack && h > 2 * kSlack;
}

// Names from the root down, joined by slashes. Check relies on this form to tell by prefix whether
// a text lies inside a control.
std::string PathOf(const engine::GameObject& o) { return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name(); }

// Every control a tap reaches now (buttons, drop-downs, fields), by path, with its drawn rectangle.
std::vector<std::pair<std::string, engine::Rect>> Controls() {
    std::vector<std::pair<std::string, engine::Rect>> found;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        auto* button = o.GetComponent<engine::Button>();
        const bool field = o.GetComponent<engine::Dropdown>() || o.GetComponent<engine::InputField>();
        // A drop-down or field counts even if its object has no usable button; a plain button must
        // be enabled and take focus.
        if (!o.activeInHierarchy() || (!field && (!button || !button->enabled() || !button->takesFocus))) return;
        engine::Rect r = o.WorldRect();
        // A control partly scrolled out of its window is reached only where it shows.
        if (const engine::ScrollArea* area = engine::ScrollArea::Around(o)) {
            const engine::Rect window = area->gameObject().WorldRect();
            // A control at y 900, 100 high, in a window ending at 960 is cut to 60 high. The cut
            // comes before the hit test, whose centre would otherwise fall at 950, near the edge,
            // or outside the window altogether.
            const float top = std::max(r.y, window.y), bottom = std::min(r.y + r.h, window.y + window.h);
            if (bottom <= top) return;
            r = {r.x, top, r.w, bottom - top};
        }
        // The hit may be a child such as the button's label, so its parents are climbed until the
        // control turns up. A control with something unrelated over its centre is never met and is
        // left out.
        for (const engine::GameObject* hit = engine::SceneManager::HitTest(r.Center()); hit; hit = hit->parent())
            if (hit == &o) found.emplace_back(PathOf(o), r);
    });
    return found;
}

} // namespace

// The slack applies to each side by itself: an inner box may stick out by up to 1 unit on the left
// and 1 on the right.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

std::string Box(const engine::Rect& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h));
}

void ExpectTextsGrowInEveryLanguageAndSize(Driver& driver, engine::Platform& platform,
                                           const engine::test::ScratchDir& dir, const Walk& walk, int fewest) {
    // Indexed by the TextSize preference, 0 to 2. These values are exact in binary, so the walk
    // can compare them with plain equality.
    const float factors[] = {1, 1.25f, 1.5f};
    for (const char* language : {"en", "id"}) {
        // A fresh one for each language, because its keys hold no language and the first height
        // stored under a key stays.
        TextGrowth growth(platform, dir);
        for (int size = 0; size < 3; ++size) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(factors[size]));
            LanguageController::SetLanguage(language);
            EXPECT_EQ(driver.Execute("set-pref-int TextSize " + std::to_string(size)), "ok");
            engine::TextScale::Set(AccessOptions::TextScale()); // as the options dialog does on a change
            int checked = 0;
            walk([&](const std::string& where) {
                // A failed assertion leaves only this lambda: that visit goes unchecked and the
                // walk carries on.
                ASSERT_EQ(engine::TextScale::Get(), factors[size]);
                checked += growth.Check(where, factors[size]);
            });
            // The sum over all visits at this size, so a text seen on two visits counts twice.
            EXPECT_GT(checked, fewest) << "the walk reached too few texts to say much";
        }
    }
}

int TextGrowth::Check(const std::string& where, float factor) {
    const std::vector<DrawnText> texts = DrawnTextsNow(platform_);
    const auto controls = Controls();
    const engine::test::Picture with = DrawnFrameNow(platform_, dir_, true),
                                without = DrawnFrameNow(platform_, dir_, false);
    for (size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& drawn = texts[i];
        const std::string what = where + ": " + drawn.path + " \"" + drawn.shown + "\"";
        // Done for covered texts too, since a word's place in its parent does not depend on what
        // lies above it.
        for (const DrawnText::Word& word : drawn.words)
            EXPECT_TRUE(Inside(word.box, drawn.parent))
                << what << " drawn at " << Box(word.box) << " outside " << Box(drawn.parent);

        // Growth is read from the drawn letters; under a dialog they are drawn over, and letters a few pixels
        // tall measure too coarsely to say.
        const std::string key = where + " " + drawn.path;
        // Zero stands for no reading: it is neither stored as a baseline nor compared with one.
        const int ink = drawn.covered ? 0 : InkHeight(drawn, with, without);
        if (factor == 1) {
            if (ink > 0) atOne_.emplace(key, ink); // where it first shows whole
        } else if (auto one = atOne_.find(key); one != atOne_.end() && one->second >= 6 && ink > 0) {
            // With 10 pixels at factor 1, factor 1.5 asks for at least 13.5, so 14 passes and 13
            // fails. A text with no baseline, or one under 6 pixels, is not compared.
            EXPECT_GE(float(ink) / float(one->second), 0.9f * factor)
                << what << " letters grew from " << one->second << " to " << ink << " pixels";
        }

        if (drawn.covered) continue; // under a dialog: what is read is the dialog
        for (const auto& [control, rect] : controls) {
            // The slash matters: without it a control named "button" would also own the texts of
            // its sibling "button2".
            if (drawn.path.rfind(control + "/", 0) == 0 || drawn.path == control) continue; // its own
            for (const DrawnText::Word& a : drawn.words)
                EXPECT_FALSE(Overlap(Letters(a.box), rect))
                    << what << " at " << Box(a.box) << " runs under " << control << " at " << Box(rect);
        }
        // Starting at i + 1 takes each pair once and never sets a text against itself.
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[j].covered) continue;
            for (const DrawnText::Word& a : drawn.words)
                for (const DrawnText::Word& b : texts[j].words)
                    EXPECT_FALSE(Overlap(Letters(a.box), Letters(b.box)))
                        << what << " at " << Box(a.box) << " overlaps " << texts[j].path << " \"" << texts[j].shown
                        << "\" at " << Box(b.box);
        }
    }
    // Covered texts are counted as well, though they skip the comparisons with controls and other
    // texts.
    return int(texts.size());
}

} // namespace kalova::testing

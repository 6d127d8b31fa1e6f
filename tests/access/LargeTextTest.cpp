// At the largest text size every screen and dialog still fits: no text's
// drawn words leave the box of the object that holds the text.
#include <gtest/gtest.h>
#include "engine/TextScale.h"
#include "tests/access/DrawnScreens.h"

namespace kalova::testing {
namespace {

class LargeText : public DrawnScreens {};

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float slack = 1; // rounding of the layout
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

TEST_F(LargeText, EveryTextStaysInsideItsParentAtTheLargestSize) {
    Ok("set-pref-int TextSize 2");
    int checked = 0;
    ForEveryScreen([&](const std::string& where) {
        ASSERT_EQ(engine::TextScale::Get(), 1.5f);
        for (const DrawnText& drawn : Texts()) {
            ++checked;
            for (const DrawnText::Word& word : drawn.words)
                EXPECT_TRUE(Inside(word.box, drawn.parent))
                    << where << ": " << drawn.path << " \"" << drawn.shown << "\" drawn at " << word.box.x << ","
                    << word.box.y << " " << word.box.w << "x" << word.box.h << " outside " << drawn.parent.x << ","
                    << drawn.parent.y << " " << drawn.parent.w << "x" << drawn.parent.h;
        }
    });
    EXPECT_GT(checked, 300) << "the walk reached too few texts to say much";
}

} // namespace
} // namespace kalova::testing

// The focus ring is there to be seen: drawn around the focused control, on
// top of everything, in a dark and a white line so it shows on any colour.
#include <gtest/gtest.h>
#include "engine/FocusNavigation.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "tests/access/DrawnScreens.h"

namespace kalova::testing {
namespace {

class FocusRingDrawn : public DrawnScreens {};

bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24;
}

TEST_F(FocusRingDrawn, TheRingSurroundsTheFocusedButtonAndGoesWithThePointer) {
    Load("MenuScene");
    for (int i = 0; i < 4; ++i) Ok("key Tab"); // the name card, "Who is playing?", the daily goal, Single Player
    ASSERT_EQ(Value("focus"), "buttonSingle");
    const engine::Rect r = engine::FocusNavigation::Focused()->WorldRect();
    const engine::Color dark = engine::Color::Hex(0x14162B), white = engine::Color::Hex(0xFFFFFF);
    const int midY = int(r.y + r.h / 2), midX = int(r.x + r.w / 2);
    {
        const engine::test::Picture frame = Frame(true);
        // Left, right, top and bottom sides: the dark line outside, the white one just inside it.
        EXPECT_TRUE(Near(frame.At(int(r.x) - 5, midY), dark));
        EXPECT_TRUE(Near(frame.At(int(r.x + r.w) + 4, midY), dark));
        EXPECT_TRUE(Near(frame.At(midX, int(r.y) - 5), dark));
        EXPECT_TRUE(Near(frame.At(midX, int(r.y + r.h) + 4), dark));
        EXPECT_TRUE(Near(frame.At(int(r.x) - 2, midY), white));
    }
    // A press of the mouse hides it.
    engine::Input::PointerDown(0, {2, 2});
    engine::Input::PointerUp(0, {2, 2});
    const engine::test::Picture frame = Frame(true);
    EXPECT_FALSE(Near(frame.At(int(r.x) - 5, midY), dark));
}

} // namespace
} // namespace kalova::testing

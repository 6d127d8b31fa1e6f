// The driver's own commands: what was drawn, where a control is, and the one
// table every command line is checked against.
#include <sstream>
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

// Returns the first text found on an object of that name, or null. An object with the name but no
// Text leaves the result null, so the search goes on to the next one. The pointer is good only as
// long as that object lives.
engine::Text* TextNamed(const std::string& name) {
    engine::Text* found = nullptr;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        if (!found && o.name() == name) found = o.GetComponent<engine::Text>();
    });
    return found;
}

class DriverTest : public ScreenTest {};

TEST_F(DriverTest, DrawnAnswersWhatTheLastPresentedFrameShowedNotWhatTheObjectHoldsNow) {
    Load("MenuScene");
    Ok("advance 0.1");
    EXPECT_EQ(Value("drawn textTitle"), Value("text textTitle"));

    engine::Text* title = TextNamed("textTitle");
    ASSERT_TRUE(title);
    // This goes past the driver and runs no frame, so the held text changes at once while the
    // drawn text stays behind until the next advance.
    title->SetText("Changed between frames");
    EXPECT_EQ(Value("text textTitle"), "Changed between frames");
    EXPECT_NE(Value("drawn textTitle"), "Changed between frames") << "no frame has shown it yet";
    Ok("advance 0.02");
    EXPECT_EQ(Value("drawn textTitle"), "Changed between frames");
    // The quotes keep the three words together as one argument; the number after them is the time
    // limit.
    Ok("until drawn textTitle \"Changed between frames\" 1");

    // A dialog that is not open holds its texts, but none of them was on screen.
    EXPECT_EQ(Do("drawn textInfoTitle"), "err not on screen textInfoTitle");
    // The text waited for does not matter here: the closed dialog draws none, so the wait runs out
    // after 0.1.
    EXPECT_EQ(Do("until drawn textInfoTitle anything 0.1"), "err timeout");
}

TEST_F(DriverTest, WhereGivesTheLogicalRectangleThatATapLandsIn) {
    Load("MenuScene");
    Ok("advance 0.1");
    std::istringstream rect(Value("where buttonSingle"));
    float x = -1, y = -1, w = -1, h = -1;
    rect >> x >> y >> w >> h;
    // A reply with fewer than four numbers stops the test here, before the checks use a half-read
    // rectangle.
    ASSERT_FALSE(rect.fail());
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_LE(x + w, 540);
    EXPECT_LE(y + h, 960);
    // The hit at the button's centre may be a child lying on top of it, so the parent's name is
    // accepted too.
    engine::GameObject* hit = engine::SceneManager::HitTest({x + w / 2, y + h / 2});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->name() == "buttonSingle" || hit->parent()->name() == "buttonSingle") << hit->name();
    EXPECT_EQ(Do("where panelInfo"), "err no panelInfo") << "a closed dialog has no place on screen";
}

TEST_F(DriverTest, EveryCommandRefusesTheWrongNumberOfWordsAndChangesNothing) {
    Load("MenuScene");
    for (const Driver::Command& c : Driver::Commands()) {
        std::string tooMany = c.name;
        // Counting up to and including mostArguments adds one word too many: a command that takes
        // none gets one "x", one that takes two gets three.
        for (size_t i = 0; i <= c.mostArguments; ++i) tooMany += " x";
        EXPECT_EQ(Do(tooMany), std::string("err wrong arguments for ") + c.name);
        // A command with no required argument is valid as a bare name and would really run, so it
        // is left out of this check.
        if (c.leastArguments > 0) {
            EXPECT_EQ(Do(c.name), std::string("err wrong arguments for ") + c.name);
        }
    }
    EXPECT_EQ(Do("bogus"), "err unknown command bogus");
    // The loop has sent each command in the table with too many words, so the scene still being
    // there shows that none of them left it.
    EXPECT_EQ(Value("scene"), "MenuScene") << "quit with a word too many did not quit";
}

} // namespace
} // namespace kalova::testing

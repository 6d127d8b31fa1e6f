// The driver's own commands: what was drawn, where a control is, and the one
// table every command line is checked against.
#include <sstream>
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

// The walk cannot be stopped early, so the test on found keeps the first match. An object of that
// name without a Text does not end the search; null comes back if no Text turns up.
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

    // The text is changed on the object itself, with no frame in between, so that "text" and
    // "drawn" have to give different answers until time advances.
    engine::Text* title = TextNamed("textTitle");
    ASSERT_TRUE(title);
    title->SetText("Changed between frames");
    EXPECT_EQ(Value("text textTitle"), "Changed between frames");
    EXPECT_NE(Value("drawn textTitle"), "Changed between frames") << "no frame has shown it yet";
    Ok("advance 0.02");
    EXPECT_EQ(Value("drawn textTitle"), "Changed between frames");
    Ok("until drawn textTitle \"Changed between frames\" 1");

    // A dialog that is not open holds its texts, but none of them was on screen.
    EXPECT_EQ(Do("drawn textInfoTitle"), "err not on screen textInfoTitle");
    // The same closed dialog gives a different error here: "until" keeps waiting for its 0.1 and
    // then reports the timeout, not that the text is off screen.
    EXPECT_EQ(Do("until drawn textInfoTitle anything 0.1"), "err timeout");
}

TEST_F(DriverTest, WhereGivesTheLogicalRectangleThatATapLandsIn) {
    Load("MenuScene");
    Ok("advance 0.1");
    std::istringstream rect(Value("where buttonSingle"));
    float x = -1, y = -1, w = -1, h = -1;
    rect >> x >> y >> w >> h;
    // All four numbers must have been read; an answer with fewer leaves the stream failed.
    ASSERT_FALSE(rect.fail());
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    // The logical screen is 540 by 960, so the whole button has to lie on it.
    EXPECT_LE(x + w, 540);
    EXPECT_LE(y + h, 960);
    engine::GameObject* hit = engine::SceneManager::HitTest({x + w / 2, y + h / 2});
    ASSERT_TRUE(hit);
    // The centre may hit a child drawn on the button, such as its label, so the direct parent is
    // accepted too.
    EXPECT_TRUE(hit->name() == "buttonSingle" || hit->parent()->name() == "buttonSingle") << hit->name();
    EXPECT_EQ(Do("where panelInfo"), "err no panelInfo") << "a closed dialog has no place on screen";
}

// `type` ends the editing as a player's Return does: the dialog's confirm is pressed,
// so the dialog closes and the name is the one typed, with no tap on the confirm.
TEST_F(DriverTest, TypeEndsEditingAsReturnAndPressesTheDialogsConfirm) {
    // One way to a name: the scene, the button that opens the dialog, the field typed into, the
    // dialog itself, then the text and the preference that must both hold the new name.
    struct Case {
        const char* scene;
        const char* open;
        const char* field;
        const char* dialog;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"MenuScene", "buttonPlayerInfo", "inputUserName", "panelPlayerInfo", "textUserName", "userName"},
        {"DuelScene", "buttonChange", "inputName1", "panelChangeName", "textName1", "player_1"},
        {"DuelScene", "buttonChange", "inputName2", "panelChangeName", "textName2", "player_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Loaded anew for each case, since the two duel names share one dialog and each case has
        // to open it itself.
        Load(c.scene);
        Ok(std::string("tap ") + c.open);
        ASSERT_EQ(Value(std::string("visible ") + c.dialog), "true");
        Ok(std::string("type ") + c.field + " Siti");
        // Nothing taps the confirm between typing and here, so a closed dialog, a changed label
        // and a stored preference all have to come from "type" alone.
        EXPECT_EQ(Value(std::string("visible ") + c.dialog), "false");
        EXPECT_EQ(Value(std::string("text ") + c.shown), "Siti");
        EXPECT_EQ(Value(std::string("pref-string ") + c.stored), "Siti");
    }
}

TEST_F(DriverTest, EveryCommandRefusesTheWrongNumberOfWordsAndChangesNothing) {
    Load("MenuScene");
    for (const Driver::Command& c : Driver::Commands()) {
        std::string tooMany = c.name;
        // Runs once more than the most allowed: a command taking up to 2 arguments gets 3.
        for (size_t i = 0; i <= c.mostArguments; ++i) tooMany += " x";
        EXPECT_EQ(Do(tooMany), std::string("err wrong arguments for ") + c.name);
        // A command that may stand alone has no way of getting too few words, so its bare name is
        // not tried; for "quit" that could end the run.
        if (c.leastArguments > 0) {
            EXPECT_EQ(Do(c.name), std::string("err wrong arguments for ") + c.name);
        }
    }
    EXPECT_EQ(Do("bogus"), "err unknown command bogus");
    // The loop sent every command in the table, so the scene still being the menu shows that the
    // refused ones did not act before their words were counted.
    EXPECT_EQ(Value("scene"), "MenuScene") << "quit with a word too many did not quit";
}

} // namespace
} // namespace kalova::testing

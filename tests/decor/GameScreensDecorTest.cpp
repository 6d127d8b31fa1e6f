// The decorations on the game's own screens: props drift across the menu and
// the selection screens but never across a play screen, a control over a prop
// still takes the tap, and the menu's title can be pulled about and springs back.
#include <gtest/gtest.h>
#include "engine/GameLoop.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "state/GameController.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

using engine::GameObject;
using engine::SceneManager;

class GameScreensDecorTest : public ScreenTest {
protected:
    // Opens a screen the way the game does, from the menu.
    void Open(const std::string& scene) {
        Load("MenuScene");
        if (scene != "MenuScene") GameController::LoadScene(scene);
        Ok("advance 0.1");
        ASSERT_EQ(Value("scene"), scene);
    }

    static GameObject* Find(const std::string& name) {
        GameObject* found = nullptr;
        SceneManager::ForEachObject([&](GameObject& o) {
            if (!found && o.name() == name && !o.destroyed() && !o.isTemplate()) found = &o;
        });
        return found;
    }

    // A drifting bubble whose centre lies on a level button, waiting up to two minutes of game time.
    engine::Vec2 BubbleUnderALevelButton(std::string& button) {
        for (int i = 0; i < 240; ++i) {
            SceneManager::UpdateLayouts(); // the grid places its buttons as a finger would find them
            engine::Vec2 found{-1, -1};
            SceneManager::ForEachObject([&](GameObject& o) {
                if (found.x >= 0 || o.name() != "bubble" || !o.activeInHierarchy()) return;
                engine::Vec2 at = o.WorldRect().Center();
                GameObject* top = SceneManager::HitTest(at);
                if (top && top->parent() && top->parent()->name() == "panelContent") {
                    found = at;
                    button = top->name();
                }
            });
            if (found.x >= 0) return found;
            Ok("advance 0.5");
        }
        return {-1, -1};
    }
};

TEST_F(GameScreensDecorTest, PropsDriftOnTheMenuAndSelectionScreensOnly) {
    for (const char* scene :
         {"MenuScene", "SingleScene", "SingleLevelScene", "DuelScene", "LevelScene", "DuelHistoryScene"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        Ok("advance 20");
        EXPECT_NE(Value("count bubble"), "0");
        EXPECT_NE(Value("count cloud"), "0");
    }
    for (const char* scene : {"SinglePlayScene", "DuelPlayScene"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        Ok("advance 20");
        EXPECT_EQ(Value("count bubbleSpawner"), "0");
        EXPECT_EQ(Value("count cloudSpawner"), "0");
        EXPECT_EQ(Value("count bubble"), "0");
    }
}

TEST_F(GameScreensDecorTest, AControlOverADriftingPropTakesTheTap) {
    Open("SingleLevelScene");
    std::string level;
    engine::Vec2 at = BubbleUnderALevelButton(level);
    ASSERT_GE(at.x, 0) << "no bubble passed behind a level button";
    engine::Input::PointerDown(0, at);
    engine::Input::PointerUp(0, at);
    Ok("advance 0.1");
    EXPECT_EQ(Value("scene"), "SinglePlayScene");
    EXPECT_EQ(Value("state intLevel"), level);
}

TEST_F(GameScreensDecorTest, TheMenuTitleLiftsFollowsTheFingerAndSpringsBack) {
    Open("MenuScene");
    GameObject* title = Find("textTitle");
    ASSERT_TRUE(title);
    engine::Rect home = title->WorldRect();
    EXPECT_EQ(Value("text textTitle"), "<size=+10>K</size>ALOVA");

    // Pulled down over the single-player button and let go there.
    engine::Vec2 start = home.Center(), over = Find("buttonSingle")->WorldRect().Center();
    ASSERT_EQ(SceneManager::HitTest(start), title);
    engine::Input::PointerDown(0, start);
    engine::GameLoop::Frame(1.0 / 60);
    engine::Input::PointerMove(0, over);
    engine::GameLoop::Frame(1.0 / 60);
    EXPECT_NEAR(title->WorldRect().Center().y, over.y, 1);
    EXPECT_NEAR(title->WorldRect().Center().x, over.x, 1);
    engine::Input::PointerUp(0, over);
    Ok("advance 0.1");

    EXPECT_EQ(title->WorldRect(), home);
    EXPECT_EQ(Value("scene"), "MenuScene") << "the button under the released title was not pressed";
    EXPECT_EQ(Value("text textTitle"), "<size=+10>K</size>ALOVA");
}

} // namespace
} // namespace kalova::testing

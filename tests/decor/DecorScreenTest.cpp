// The decoration builders on a screen of the game's own make, driven like the
// game is: drifting props that pop, the drag equation, the pause, back and
// tap-sound keys, and a screen that draws only while something moves.
#include <gtest/gtest.h>
#include "decor/Decorations.h"
#include "engine/GameLoop.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/ObjectRef.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "state/GameController.h"
#include "state/SharedObjects.h"
#include "tests/support/ScreenTest.h"
#include "ui/Widgets.h"

namespace kalova::testing {
namespace {

using engine::GameObject;
using engine::SceneManager;

// A screen with every decoration, or only the ones that stand still.
void BuildDecorated(bool drifting) {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    // The props are the only difference between the two screens, so whatever moves unasked on one
    // and not on the other comes from them.
    if (drifting) decor::AddDriftingProps(root);
    decor::AddDragEquation(root, {40, 560, 460, 240});
    decor::AddPauseKey(root);
    decor::AddBackKey(root);
    GameObject& mascot = root.AddChild("imageMascot");
    mascot.SetRect({200, 120, 140, 80});
    mascot.AddComponent<engine::Image>().SetSprite("Images/Decor/Cloud");
    decor::AddTapSound(mascot, "Sounds/SoundBell");
    // The title ends at y 100 and the equation area begins at y 560, so a piece dropped on the
    // title is well clear of the slots.
    ui::Label(root, "textTitle", {20, 40, 500, 60}, "Kalova", theme::kTitleSize);
}

class DecorScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base SetUp runs first. The list is then copied, extended and set again as a whole,
        // so the game's own scenes, such as MenuScene, can still be loaded beside the two added
        // here.
        ScreenTest::SetUp();
        auto scenes = SceneManager::BuildList();
        scenes.push_back({"DecoratedScene", [] { BuildDecorated(true); }});
        scenes.push_back({"StillScene", [] { BuildDecorated(false); }});
        SceneManager::SetBuildList(scenes);
    }

    // A drifting bubble that a finger can reach now, waiting up to a minute of game time.
    GameObject* ReachableBubble() {
        // At most 120 waits of half a second make the minute. The look comes before the wait, so a
        // bubble already within reach costs no game time.
        for (int i = 0; i < 120; ++i) {
            GameObject* reachable = nullptr;
            SceneManager::ForEachObject([&](GameObject& o) {
                // The hit test must return the bubble itself, so one that is covered at its centre
                // is passed over; a tap there would go to something else.
                if (!reachable && o.name() == "bubble" && o.activeInHierarchy() &&
                    SceneManager::HitTest(o.WorldRect().Center()) == &o)
                    reachable = &o;
            });
            if (reachable) return reachable;
            Ok("advance 0.5");
        }
        return nullptr;
    }

    // The first living object of that name, or null. Destroyed ones are skipped because the visit
    // can still meet them. The pointer must not be used after a frame that may destroy the object.
    static GameObject* Find(const std::string& name) {
        GameObject* found = nullptr;
        SceneManager::ForEachObject([&](GameObject& o) {
            if (!found && o.name() == name && !o.destroyed()) found = &o;
        });
        return found;
    }

    // A finger from the centre of one object to the centre of another, a frame after each step.
    static void Drag(const std::string& from, const std::string& to) {
        GameObject* piece = Find(from);
        GameObject* slot = Find(to);
        // A failed assert leaves only this helper, not the test that called it, so the checks
        // after a Drag still run.
        ASSERT_TRUE(piece && slot);
        // Both centres are read before the finger goes down, because the frames in between may
        // move the piece or destroy it.
        engine::Vec2 start = piece->WorldRect().Center(), end = slot->WorldRect().Center();
        engine::Input::PointerDown(0, start);
        // Each step gets its own frame, so the dragging code meets the press, the move and the
        // release one after another.
        engine::GameLoop::Frame(1.0 / 60);
        engine::Input::PointerMove(0, end);
        engine::GameLoop::Frame(1.0 / 60);
        engine::Input::PointerUp(0, end);
        engine::GameLoop::Frame(1.0 / 60);
    }
};

TEST_F(DecorScreenTest, TappedBubblePopsAndItsEffectFades) {
    Load("DecoratedScene");
    GameObject* bubble = ReachableBubble();
    ASSERT_TRUE(bubble) << "no bubble came within a minute";
    // The pop destroys the bubble, which would leave a plain pointer dangling; the reference can
    // still be asked and then gives null.
    engine::ObjectRef popped(*bubble);
    engine::Vec2 at = bubble->WorldRect().Center();
    // No frame runs between down and up, so the bubble cannot drift away from under the finger.
    engine::Input::PointerDown(0, at);
    engine::Input::PointerUp(0, at);
    Ok("advance 0.02");
    EXPECT_FALSE(popped.Get());
    EXPECT_EQ(Value("count pop"), "1");
    // The effect must be there after the first 0.02 seconds and gone about half a second later.
    Ok("advance 0.5");
    EXPECT_EQ(Value("count pop"), "0");
}

TEST_F(DecorScreenTest, EquationPieceDroppedOnASlotFillsItAndOneThatMissesGoesBack) {
    Load("StillScene");
    Drag("piece1", "dropSlot1");
    // The dropped piece is used up and the slot shows its digit instead, so both sides of the move
    // are checked.
    EXPECT_EQ(Value("count piece1"), "0");
    GameObject* slot = Find("dropSlot1");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->GetComponent<engine::Image>()->sprite(), "Images/Decor/Digit1");

    GameObject* two = Find("piece2");
    ASSERT_TRUE(two);
    // A copy of the place before the drag. The comparison is exact and comes right after Drag's
    // last frame, so the piece has to be fully home by then.
    engine::Rect home = two->rect();
    Drag("piece2", "textTitle");
    EXPECT_EQ(two->rect(), home);
}

TEST_F(DecorScreenTest, PReleasedTwicePausesAndResumesTheGameClock) {
    Load("DecoratedScene");
    Ok("advance 2");
    Ok("key P");
    EXPECT_EQ(Value("state timeScale"), "0");
    // Read after the pause took hold. With the time scale at 0, a second of advancing must leave
    // the game clock at exactly this value.
    double pausedAt = engine::Time::time;
    Ok("advance 1");
    EXPECT_EQ(engine::Time::time, pausedAt);

    Ok("key P");
    EXPECT_EQ(Value("state timeScale"), "1");
    Ok("advance 1");
    // The tolerance is a little more than one frame of 1/60 s, about 0.017, so the clock may be
    // one frame off but no more.
    EXPECT_NEAR(engine::Time::time, pausedAt + 1, 0.02);
}

TEST_F(DecorScreenTest, ScreenDrawsOnlyWhileADecorationMoves) {
    auto changedFramesIn = [this](const std::string& seconds) {
        // The counter is a running total, so only the difference across the advance says how many
        // frames changed.
        long before = engine::GameLoop::ChangedFrames();
        Ok("advance " + seconds);
        return engine::GameLoop::ChangedFrames() - before;
    };
    Load("StillScene");
    // This second lets the newly loaded screen draw itself and settle, so those first frames are
    // not counted as movement.
    Ok("advance 1");
    EXPECT_EQ(changedFramesIn("1"), 0) << "nothing moves on the still screen";

    Load("DecoratedScene");
    // Makes sure a bubble is in view before counting; with no prop on screen there might be
    // nothing to redraw.
    ASSERT_TRUE(ReachableBubble());
    EXPECT_GT(changedFramesIn("0.5"), 0) << "props drift";
    Ok("key P");
    EXPECT_EQ(changedFramesIn("1"), 0) << "paused props stand still";
}

TEST_F(DecorScreenTest, EscapeGoesBackAndATappedPicturePlaysItsSound) {
    // Escape has to return to the scene that was left, so the menu is loaded first and then left
    // through GameController.
    Load("MenuScene");
    GameController::LoadScene("StillScene");
    Ok("advance 0.1");
    ASSERT_EQ(Value("scene"), "StillScene");
    Ok("tap imageMascot");
    EXPECT_EQ(Value("sound"), "Sounds/SoundBell");
    Ok("key Escape");
    EXPECT_EQ(Value("scene"), "MenuScene");
}

} // namespace
} // namespace kalova::testing

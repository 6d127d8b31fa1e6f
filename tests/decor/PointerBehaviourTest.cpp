// What a finger does to decorations: dragging a piece onto drop targets,
// popping a prop, and making an object glide toward the tapped point.
#include <gtest/gtest.h>
#include "decor/Destroyers.h"
#include "decor/DragDrop.h"
#include "decor/Movers.h"
#include "engine/Image.h"
#include "engine/ObjectRef.h"
#include "engine/Transform.h"
#include "tests/decor/DecorWorld.h"

namespace kalova::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

Vec3 PositionOf(const GameObject& o) { return o.GetComponent<engine::Transform>()->position(); }
// Returns a reference, so use the result while the object is alive.
const std::string& SpriteOf(const GameObject& o) { return o.GetComponent<engine::Image>()->sprite(); }

class PointerBehaviourTest : public DecorWorld {};

// The cases run the same drag over different layouts. A drop shows in two ways: the piece is
// destroyed, and the chosen target alone takes over its sprite.
TEST_F(PointerBehaviourTest, DragPieceDropsOnlyStrictlyWithinOneUnitAndOnTheLowerNumberedTarget) {
    struct Case {
        const char* what;
        Vec3 pieceAt;    // where the piece rests
        Vec3 targets[5]; // objDropImage1..5 in that order; a z of 99 leaves it empty
        int droppedOn;   // 1..5, or 0 when it goes back
    };
    // Only z is compared with this marker, so a real target must not be placed at z 99.
    constexpr Vec3 kEmpty{0, 0, 99};
    // About 4.7 units from the origin, well out of reach of the drop point.
    constexpr Vec3 kFar{2.5f, 4, 0};
    // Every drag ends with the finger at the world origin.
    const Case cases[] = {
        {"exactly one unit away", {0, -3, 0}, {{1, 0, 0}, kFar, kFar, kFar, kFar}, 0},
        {"within one of targets 2 and 4", {0, -3, 0}, {kEmpty, {0.6f, 0, 0}, kFar, {0, -0.3f, 0}, kEmpty}, 2},
        {"beyond the ray's 100 units it is not picked up", {0, -3, 95}, {kFar, kFar, {0, -3, 95}, kFar, kFar}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* piece = nullptr;
        GameObject* targets[5] = {};
        Build([&](GameObject& r) {
            for (int i = 0; i < 5; ++i) {
                // A skipped target stays null and is handed to DragDrop that way, so the second
                // case also covers gaps in the list, before and after the winner.
                if (c.targets[i].z == kEmpty.z) continue;
                targets[i] = &Piece(r, "target" + std::to_string(i + 1), c.targets[i]);
                targets[i]->GetComponent<engine::Image>()->SetSprite("Images/Slot");
            }
            piece = &Piece(r, "piece", c.pieceAt);
            piece->GetComponent<engine::Image>()->SetSprite("Images/Decor/Digit7");
            auto& drag = piece->AddComponent<DragDrop>();
            drag.objDropImage1 = targets[0], drag.objDropImage2 = targets[1], drag.objDropImage3 = targets[2];
            drag.objDropImage4 = targets[3], drag.objDropImage5 = targets[4];
        });
        engine::ObjectRef ref(*piece);
        Press(c.pieceAt);
        MoveTo({0, -1.5f, 0});
        MoveTo({0, 0, 0});
        // The piece at z 95 is never picked up and so does not follow. For the others the drag
        // changes x and y and keeps the depth.
        if (c.pieceAt.z < 90) {
            EXPECT_EQ(PositionOf(*piece), (Vec3{0, 0, c.pieceAt.z})) << "follows the finger";
        }
        Release({0, 0, 0});

        // A null reference means that the piece was consumed by a target. Its position may be read
        // below only in the other case.
        EXPECT_EQ(ref.Get() == nullptr, c.droppedOn != 0);
        if (!c.droppedOn) {
            EXPECT_EQ(PositionOf(*piece), c.pieceAt) << "back where it was";
        }
        for (int i = 0; i < 5; ++i) {
            if (!targets[i]) continue;
            EXPECT_EQ(SpriteOf(*targets[i]), i + 1 == c.droppedOn ? "Images/Decor/Digit7" : "Images/Slot")
                << "target " << i + 1;
        }
        // Clears the world before the next Build. The test framework calls TearDown once more
        // after the body, so it has to bear a repeated call.
        TearDown();
    }
}

TEST_F(PointerBehaviourTest, TouchedPropIsRemovedAndLeavesItsEffectOnlyWhenItHasOne) {
    for (bool withEffect : {false, true}) {
        SCOPED_TRACE(withEffect ? "with an effect" : "without an effect");
        Build([&](GameObject& r) {
            GameObject& effect = r.AddChild("effect");
            // The effect is an inactive template, so the spawned copy has to be switched on; the
            // activeInHierarchy check below covers that.
            effect.SetActive(false);
            effect.MarkTemplate();
            effect.AddComponent<engine::Transform>();
            GameObject& prop = Piece(r, "prop", {1, 2, 0});
            prop.GetComponent<engine::Transform>()->SetEulerAngles({0, 0, 30});
            prop.AddComponent<DestroyByTouch>().explosion = withEffect ? &effect : nullptr;
        });
        // Template and prop both count here. Starting from 2 children, the tap leaves 2 - 1 + 0 =
        // 1 without an effect and 2 - 1 + 1 = 2 with one.
        size_t before = root->children().size();
        Tap({1, 2, 0});
        EXPECT_TRUE(Copies(*root, "prop").empty());
        // The template stays in the tree in both passes, yet the first expects 0, so Copies must
        // leave templates out.
        auto effects = Copies(*root, "effect");
        ASSERT_EQ(effects.size(), withEffect ? 1u : 0u);
        EXPECT_EQ(root->children().size(), before - 1 + effects.size()) << "nothing else appears or goes";
        if (withEffect) {
            // The odd angle of 30 degrees shows that the copy takes the prop's rotation as well as
            // its place.
            auto& t = *effects[0]->GetComponent<engine::Transform>();
            EXPECT_EQ(t.position(), (Vec3{1, 2, 0}));
            EXPECT_EQ(t.eulerAngles(), (Vec3{0, 0, 30}));
            EXPECT_TRUE(effects[0]->activeInHierarchy());
        }
        TearDown();
    }
}

TEST_F(PointerBehaviourTest, SecondTapDuringAGlideRestartsItTowardTheNewPoint) {
    GameObject* board = nullptr;
    Build([&](GameObject& r) {
        // Four units wide, it spans -2 to 2 at the start, so the first tap at 1.5 lands on it. The
        // second, at x -1, is still covered as long as the board has moved no more than 1 unit.
        board = &Piece(r, "board", {0, 0, 0}, {4, 4});
        board->AddComponent<MoveToClickPosition>();
    });
    Tap({1.5f, 0, 0});
    // Three frames are enough to leave the start but not to arrive, so the second tap interrupts a
    // running glide. A change to the glide's speed may need another count.
    Frames(3);
    Vec3 partWay = PositionOf(*board);
    EXPECT_GT(partWay.x, 0.2f) << "the first glide is under way";
    EXPECT_LT(partWay.x, 1.4f);

    Tap({-1, 1, 0});
    // Stops at the first frame within 0.1 of the new point, or gives up after 600 frames, in which
    // case the distance check below fails.
    for (int i = 0; i < 600 && Vec3::Distance(PositionOf(*board), {-1, 1, 0}) > 0.1f; ++i) Frames(1);
    Vec3 end = PositionOf(*board);
    EXPECT_LE(Vec3::Distance(end, {-1, 1, 0}), 0.1f);
    // The old glide is over: standing frames later it has not drifted back toward the first point.
    Frames(60);
    // Exact equality is meant: the glide has to end by itself once it is within 0.1. One that went
    // on creeping closer would fail here, as would a leftover first glide.
    EXPECT_EQ(PositionOf(*board), end);
}

} // namespace
} // namespace kalova::testing

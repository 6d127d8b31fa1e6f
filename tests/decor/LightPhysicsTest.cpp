// Bodies moved by the fixed steps and a boundary volume that removes what
// leaves it.
#include <gtest/gtest.h>
#include "decor/Destroyers.h"
#include "decor/Movers.h"
#include "engine/Collider.h"
#include "engine/ObjectRef.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "tests/decor/DecorWorld.h"

namespace kalova::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

// DecorWorld supplies the pieces these tests rely on: Build fills a fresh world, Piece adds a
// placed object and Frames runs the loop.
class LightPhysicsTest : public DecorWorld {};

TEST_F(LightPhysicsTest, BodiesThatLeaveTheBoundaryAreDestroyedAndOnlyThose) {
    GameObject *sinking = nullptr, *receding = nullptr, *outside = nullptr, *resting = nullptr;
    Build([&](GameObject& r) {
        GameObject& boundary = r.AddChild("boundary");
        boundary.AddComponent<engine::Transform>();
        auto& volume = boundary.AddComponent<engine::Collider>();
        volume.isTrigger = true;
        // Full extents, not half: the volume reaches 2 units from the centre in x and y but 1 in
        // z, which is why the receding body is the first to go.
        volume.size = {4, 4, 2};
        boundary.AddComponent<DestroyByBoundary>();
        auto body = [&](const char* name, Vec3 at) -> GameObject& {
            GameObject& o = Piece(r, name, at, {0.5f, 0.5f});
            o.AddComponent<engine::Rigidbody>();
            return o;
        };
        // An ObjectMover as it comes: down at one unit a second.
        sinking = &body("sinking", {0, -1.5f, 0});
        sinking->AddComponent<ObjectMover>();
        // A Mover goes along its forward axis, away from the camera.
        receding = &body("receding", {1, 1, 0});
        receding->AddComponent<Mover>().speed = 3;
        outside = &body("outside", {0, 3, 0});
        // Starting at y 3, above the top edge at 2, and moving up, it can never enter, so there is
        // no exit to react to.
        outside->GetComponent<engine::Rigidbody>()->velocity = {0, 1, 0};
        resting = &body("resting", {-1, 0, 0});
    });
    // The raw pointers dangle once a body is destroyed. An ObjectRef gives null instead, so
    // survival is asked through these.
    engine::ObjectRef a(*sinking), b(*receding), c(*outside), d(*resting);
    Frames(30);
    ASSERT_TRUE(a.Get());
    // One fixed step carries this body 0.02 units, so the tolerance allows for a single step more
    // or less. The pointer may be used here only because the assertion above found the body alive.
    EXPECT_NEAR(sinking->GetComponent<engine::Transform>()->position().y, -2, 0.03);
    EXPECT_FALSE(b.Get()) << "left through the far side at z 1";
    Frames(30);
    EXPECT_FALSE(a.Get()) << "left through the bottom";
    EXPECT_TRUE(c.Get()) << "was never inside";
    EXPECT_TRUE(d.Get());
}

// Bodies with the same stepsPerMove must move on the same steps whenever they were created. A
// count kept per body from its creation could put the late one out of phase with the early one.
TEST_F(LightPhysicsTest, SlowBodiesMoveTogetherEveryFewStepsAndKeepTheirSpeed) {
    auto drifting = [](GameObject& r, const char* name) -> GameObject& {
        GameObject& o = Piece(r, name, {0, 0, 0});
        auto& body = o.AddComponent<engine::Rigidbody>();
        body.velocity = {1, 0, 0};
        body.stepsPerMove = 3;
        return o;
    };
    GameObject* early = nullptr;
    Build([&](GameObject& r) { early = &drifting(r, "early"); });
    Frames(2);
    GameObject* late = &drifting(*root, "late"); // joins a few steps after the first
    Frames(1);
    auto x = [](GameObject* o) { return o->GetComponent<engine::Transform>()->position().x; };
    // The baseline is read once both bodies exist, so the two totals cover the same twelve steps.
    float earlyFrom = x(early), lateFrom = x(late);
    int moves = 0;
    for (int step = 0; step < 12; ++step) {
        float e = x(early), l = x(late);
        engine::GameLoop::Frame(engine::Time::fixedDeltaTime); // one fixed step
        bool earlyMoved = x(early) != e, lateMoved = x(late) != l;
        EXPECT_EQ(earlyMoved, lateMoved) << "step " << step;
        if (earlyMoved) {
            ++moves;
            EXPECT_NEAR(x(early) - e, 0.06f, 1e-4f) << "three steps' worth at once";
        }
    }
    // Any twelve steps in a row hold four moves of three steps, whatever the phase at the start: 4
    // * 0.06 = 0.24, the same distance as 12 * 0.02.
    EXPECT_EQ(moves, 4);
    EXPECT_NEAR(x(early) - earlyFrom, 12 * 0.02f, 1e-4f);
    EXPECT_NEAR(x(late) - lateFrom, 12 * 0.02f, 1e-4f);
}

} // namespace
} // namespace kalova::testing

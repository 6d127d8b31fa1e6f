// The spawners send every prop from the enabled side, mirror the ones the
// design names, split about evenly when both sides are on, and remove a prop
// only once it is half a unit past the far line.
#include <cmath>
#include <gtest/gtest.h>
#include "decor/Spawners.h"
#include "engine/Image.h"
#include "engine/ObjectRef.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "tests/decor/DecorWorld.h"

namespace kalova::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

struct Spawned {
    Vec3 position; // where it first showed
    Vec3 scale;
    Vec3 velocity;
};

struct Sides {
    bool vertical;
    bool first;  // spawnFromBottom / spawnFromLeft
    bool second; // spawnFromUp / spawnFromRight
};

class SpawnerTest : public DecorWorld {
protected:
    // A spawner of the kind and sides asked for, between the lines -4 and 4, crossing at 0.5 to 1 unit a second.
    void Make(Sides sides, float minWait = 0.01f, float maxWait = 0.03f) {
        Build([&](GameObject& r) {
            GameObject& prop = r.AddChild("prop");
            prop.SetActive(false);
            prop.MarkTemplate();
            prop.AddComponent<engine::Transform>(Vec3{}, engine::Vec2{0.5f, 0.5f});
            prop.AddComponent<engine::Image>();
            prop.AddComponent<engine::Rigidbody>();
            GameObject& s = r.AddChild("spawner");
            PropSpawner* spawner;
            if (sides.vertical) {
                auto& v = s.AddComponent<UpDownSpawner>();
                v.bottomSpawnPosY = -4, v.upSpawnPosY = 4, v.minSpawnPosX = -2, v.maxSpawnPosX = 2;
                v.spawnFromBottom = sides.first, v.spawnFromUp = sides.second;
                spawner = &v;
            } else {
                auto& h = s.AddComponent<BackgroundSpawner>();
                h.leftSpawnPosX = -4, h.rightSpawnPosX = 4, h.minSpawnPosY = -3, h.maxSpawnPosY = 3;
                h.spawnFromLeft = sides.first, h.spawnFromRight = sides.second;
                spawner = &h;
            }
            spawner->backgroundProp = &prop;
            spawner->minTimeToSpawns = minWait, spawner->maxTimeToSpawns = maxWait;
            spawner->minSpeed = 0.5f, spawner->maxSpeed = 1;
        });
    }

    // Runs frames until `count` props have been spawned (each seen in the frame that made it).
    std::vector<Spawned> Collect(size_t count) {
        std::vector<Spawned> out;
        std::vector<engine::ObjectRef> seen;
        for (int frame = 0; frame < 60 * 120 && out.size() < count; ++frame) {
            Frames(1);
            for (GameObject* p : Copies(*root, "prop")) {
                bool known = false;
                for (auto& ref : seen) known = known || ref.Get() == p;
                if (known) continue;
                seen.emplace_back(*p);
                auto& t = *p->GetComponent<engine::Transform>();
                out.push_back({t.position(), t.localScale(), p->GetComponent<engine::Rigidbody>()->velocity});
            }
        }
        return out;
    }
};

TEST_F(SpawnerTest, OneSideEnabledSendsEveryPropFromItAndMirrorsTheRightOnes) {
    struct Case {
        const char* what;
        Sides sides;
        float start;     // the spawn line it starts on
        float direction; // sign of its velocity along the travel axis
        bool mirrorX, mirrorY;
    };
    const Case cases[] = {
        {"vertical, top only: down, mirrored vertically", {true, false, true}, 4, -1, false, true},
        {"vertical, bottom only: up, not mirrored", {true, true, false}, -4, 1, false, false},
        {"horizontal, right only: left, not mirrored", {false, false, true}, 4, -1, false, false},
        {"horizontal, left only: right, mirrored horizontally", {false, true, false}, -4, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.sides);
        auto props = Collect(30);
        ASSERT_EQ(props.size(), 30u);
        for (const Spawned& p : props) {
            float along = c.sides.vertical ? p.position.y : p.position.x;
            float across = c.sides.vertical ? p.position.x : p.position.y;
            float speed = c.sides.vertical ? p.velocity.y : p.velocity.x;
            EXPECT_EQ(along, c.start);
            EXPECT_LE(std::abs(across), c.sides.vertical ? 2.f : 3.f);
            EXPECT_EQ(speed > 0 ? 1.f : -1.f, c.direction);
            EXPECT_GE(std::abs(speed), 0.5f);
            EXPECT_LE(std::abs(speed), 1.f);
            EXPECT_EQ(p.scale.x < 0, c.mirrorX);
            EXPECT_EQ(p.scale.y < 0, c.mirrorY);
            EXPECT_EQ(p.scale.z, 1.f);
        }
        TearDown();
    }
}

TEST_F(SpawnerTest, BothSidesSendAboutHalfEachWay) {
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        Make({vertical, true, true});
        auto props = Collect(400);
        ASSERT_EQ(props.size(), 400u);
        int fromFirstSide = 0;
        for (const Spawned& p : props) {
            float along = vertical ? p.position.y : p.position.x;
            float speed = vertical ? p.velocity.y : p.velocity.x;
            bool fromFirst = along == -4;
            fromFirstSide += fromFirst;
            EXPECT_EQ(speed > 0, fromFirst) << "a prop travels away from its side";
            // Down-travellers are flipped vertically; right-travellers horizontally.
            EXPECT_EQ(p.scale.y < 0, vertical && !fromFirst);
            EXPECT_EQ(p.scale.x < 0, !vertical && fromFirst);
            // Vertical props may also drift sideways at one unit a second.
            float sideways = vertical ? p.velocity.x : p.velocity.y;
            EXPECT_TRUE(sideways == 0 || (vertical && std::abs(sideways) == 1)) << sideways;
        }
        EXPECT_GT(fromFirstSide, 160);
        EXPECT_LT(fromFirstSide, 240);
        TearDown();
    }
}

TEST_F(SpawnerTest, PropIsRemovedOnlyHalfAUnitPastTheFarLine) {
    struct Case {
        const char* what;
        Sides sides;
        float farLine; // where the spawner removes it: 0.5 past the opposite spawn line
    };
    const Case cases[] = {
        {"rising", {true, true, false}, 4.5f},
        {"sinking", {true, false, true}, -4.5f},
        {"drifting right", {false, true, false}, 4.5f},
        {"drifting left", {false, false, true}, -4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.sides, 0.1f, 0.1f);
        Frames(10);
        auto first = Copies(*root, "prop");
        ASSERT_FALSE(first.empty());
        engine::ObjectRef prop(*first.front());
        float furthest = 0; // how far past the far spawn line it got while it existed
        int frames = 0;
        for (; prop.Get() && frames < 60 * 30; ++frames) {
            Vec3 p = prop.Get()->GetComponent<engine::Transform>()->position();
            float along = c.sides.vertical ? p.y : p.x;
            furthest = std::max(furthest, std::abs(along) - 4);
            Frames(1);
        }
        EXPECT_FALSE(prop.Get()) << "never removed";
        // It went on past the line, and at most one frame's travel (under 0.04) short of half a unit past it.
        EXPECT_LE(furthest, 0.5f);
        EXPECT_GT(furthest, 0.5f - 0.04f);
        TearDown();
    }
}

TEST_F(SpawnerTest, ReseedFollowsTheWholeSecondsOfTheGameTime) {
    auto drawAt = [](double time) {
        engine::Time::time = time;
        SeedFromGameTime();
        return engine::Random::Range(0, 1 << 30);
    };
    int first = drawAt(3.2);
    EXPECT_EQ(drawAt(3.9), first) << "the same whole second seeds alike";
    EXPECT_NE(drawAt(4.0), first);
}

} // namespace
} // namespace kalova::testing

/*
 * Runs props as a chain of routines: each waits, places one copy, starts the next routine and then
 * stays with its own prop until that is gone, so several can be watching at once. Start seeds the
 * generator before the chain makes its first draw. The side, velocity and far line come from the
 * subclass's NextLaunch, and SecondsToFarLine turns them into the time left.
 */
#include "decor/Spawners.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include "decor/PlaceCopy.h"
#include "engine/ObjectRef.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace kalova {

using engine::Random;
using engine::Vec3;

void SeedFromGameTime() {
    // Being static, the salt is drawn on the first call only, ahead of the Seed below. Calls
    // within the same whole second therefore give the same seed.
    static const uint32_t runSalt = uint32_t(Random::Range(0, std::numeric_limits<int>::max()));
    auto seconds = uint32_t(int64_t(std::trunc(engine::Time::time)));
    Random::Seed(runSalt ^ (seconds * 0x9E3779B9u));
}

float PropSpawner::Launch::SecondsToFarLine(Vec3 p) const {
    const float along = axis == 0 ? p.x : p.y;
    const float distance = forward ? farLine - along : along - farLine;
    // A prop exactly on the line has not passed it: distance 0 reaches the 1e-6 floor below and
    // stays above 0. With farLine 10.5, y 4.5 and speed 2 the result is 6 / 2 = 3 seconds.
    if (distance < 0) return 0;
    const float speed = std::fabs(axis == 0 ? velocity.x : velocity.y);
    // A prop that does not travel is looked at again now and then; it leaves with its screen.
    return speed > 0 ? std::max(distance / speed, 1e-6f) : kStillPropLook;
}

void PropSpawner::Start() {
    SeedFromGameTime();
    StartRoutine(SpawnRoutine());
}

engine::Routine PropSpawner::SpawnRoutine() {
    co_await engine::WaitSeconds{Random::Range(minTimeToSpawns, maxTimeToSpawns)};
    if (!backgroundProp) co_return;
    Launch launch = NextLaunch(engine::WorldPosition(gameObject()).z);
    engine::GameObject& prop = PlaceCopy(*backgroundProp, gameObject().parent(), launch.position, {});
    auto& transform = *prop.GetComponent<engine::Transform>();
    Vec3 scale = transform.localScale();
    // Negating keeps the size the template was given.
    if (launch.mirrorX) scale.x = -scale.x;
    if (launch.mirrorY) scale.y = -scale.y;
    transform.SetLocalScale(scale);
    if (auto* body = prop.GetComponent<engine::Rigidbody>()) body->velocity = launch.velocity;
    StartRoutine(SpawnRoutine());

    // Its speed is constant, so the routine sleeps until the prop is about to pass the far line, then looks
    // at each frame: its body moves in steps, up to a move ahead of or behind where its speed puts it.
    const auto* body = prop.GetComponent<engine::Rigidbody>();
    // With one step per move and a fixed step of 0.02 s this is 2 * 0.02 = 0.04 s.
    const double approach = double((body ? std::max(body->stepsPerMove, 1) : 1) + 1) * engine::Time::fixedDeltaTime;
    engine::ObjectRef watched(prop);
    // The prop may be destroyed elsewhere during a wait, so it is looked up again each round and
    // the `prop` reference is not used past here.
    while (engine::GameObject* p = watched.Get()) {
        const double left = launch.SecondsToFarLine(engine::WorldPosition(*p));
        if (left <= 0) {
            engine::SceneManager::Destroy(*p);
            break;
        }
        if (left > approach)
            co_await engine::WaitSeconds{left - approach};
        else
            co_await engine::NextFrame{};
    }
}

PropSpawner::Launch UpDownSpawner::NextLaunch(float z) {
    // The random draw happens only when both sides are on; with both off the prop comes from the
    // top.
    bool fromBottom = spawnFromBottom && (!spawnFromUp || Random::Range(0, 2) == 1);
    Launch l;
    l.position = {Random::Range(minSpawnPosX, maxSpawnPosX), fromBottom ? bottomSpawnPosY : upSpawnPosY, z};
    l.mirrorY = !fromBottom;
    float speed = Random::Range(minSpeed, maxSpeed);
    float sideways = 0;
    if (isMovingX) {
        int pick = Random::Range(0, 3);
        sideways = pick == 1 ? 1.f : pick == 2 ? -1.f : 0.f;
    }
    // The sideways part does not affect removal, because axis 1 makes SecondsToFarLine read y
    // only.
    l.velocity = {sideways, fromBottom ? speed : -speed, 0};
    l.axis = 1;
    l.forward = fromBottom;
    l.farLine = fromBottom ? upSpawnPosY + 0.5f : bottomSpawnPosY - 0.5f;
    return l;
}

PropSpawner::Launch BackgroundSpawner::NextLaunch(float z) {
    bool fromLeft = spawnFromLeft && (!spawnFromRight || Random::Range(0, 2) == 1);
    Launch l;
    l.position = {fromLeft ? leftSpawnPosX : rightSpawnPosX, Random::Range(minSpawnPosY, maxSpawnPosY), z};
    // The unmirrored picture is the one that travels left.
    l.mirrorX = fromLeft;
    float speed = Random::Range(minSpeed, maxSpeed);
    l.velocity = {fromLeft ? speed : -speed, 0, 0};
    l.axis = 0;
    l.forward = fromLeft;
    l.farLine = fromLeft ? rightSpawnPosX + 0.5f : leftSpawnPosX - 0.5f;
    return l;
}

} // namespace kalova

#pragma once
// Spawners that send background props across the screen: UpDownSpawner from
// the bottom or the top, BackgroundSpawner from the left or the right. Each
// prop is a copy of `backgroundProp` (a physics body) made beside the spawner
// after a random wait; its spawn routine watches it and removes it half a unit
// past the far spawn line. Spawning goes on while the spawner is active.
//
// Entering a screen with a spawner seeds the shared random generator from the
// game time, which reseeds the questions too (see SeedFromGameTime).
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"

namespace kalova {

class PropSpawner : public engine::Component {
public:
    engine::GameObject* backgroundProp = nullptr;
    float minTimeToSpawns = 0;
    float maxTimeToSpawns = 0;
    float minSpeed = 0;
    float maxSpeed = 0;

    void Start() override;

protected:
    static constexpr float kStillPropLook = 1;
    // One prop's way across the screen.
    struct Launch {
        engine::Vec3 position;
        bool mirrorX = false;
        bool mirrorY = false;
        engine::Vec3 velocity;
        int axis = 0;        // 0 x, 1 y: the axis it travels along
        bool forward = true; // travels toward larger values on that axis
        float farLine = 0;   // removed once past this value
        // Game seconds until a prop at `p` is past the far line at its speed; 0 once it is.
        float SecondsToFarLine(engine::Vec3 p) const;
    };
    // Draws the side, the place and the speed of the next prop, at depth z.
    virtual Launch NextLaunch(float z) = 0;

private:
    engine::Routine SpawnRoutine();
};

class UpDownSpawner : public engine::ComponentOf<UpDownSpawner, PropSpawner> {
public:
    float bottomSpawnPosY = 0;
    float upSpawnPosY = 0;
    float minSpawnPosX = 0;
    float maxSpawnPosX = 0;
    bool spawnFromBottom = true;
    bool spawnFromUp = true;
    bool isMovingX = true;

protected:
    Launch NextLaunch(float z) override;
};

class BackgroundSpawner : public engine::ComponentOf<BackgroundSpawner, PropSpawner> {
public:
    float leftSpawnPosX = 0;
    float rightSpawnPosX = 0;
    float minSpawnPosY = 0;
    float maxSpawnPosY = 0;
    bool spawnFromLeft = true;
    bool spawnFromRight = true;

protected:
    Launch NextLaunch(float z) override;
};

// Seeds the shared generator from the game time in whole seconds. A fixed
// --seed must still replay a run, and the time alone would make every seed
// alike once a spawner screen is entered, so the seed also mixes in one number
// drawn from the generator the first time in the run, before the first reseed.
void SeedFromGameTime();

} // namespace kalova

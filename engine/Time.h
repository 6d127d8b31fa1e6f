#pragma once
// The game clock. Game time is scaled by the time scale (0 pauses routines and
// fixed steps); unscaled time always runs. Only the loop advances it.
namespace engine {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    static double time;         // scaled game time in seconds
    static double unscaledTime; // real time since start
    static double deltaTime;    // scaled length of this frame
    static double unscaledDeltaTime;
    static double fixedDeltaTime; // the fixed step, 0.02 s
    static double timeScale;
    static long frameCount;
    static long fixedStepCount; // fixed steps run so far
    static bool inFixedStep;    // deltaTime reads fixedDeltaTime inside fixed steps
    static float DeltaTime() { return float(inFixedStep ? fixedDeltaTime : deltaTime); }
};

} // namespace engine

#pragma once
// One frame of the game: fixed steps from the scaled time accumulator,
// per-frame updates, routines, then deferred destroys and the scene switch.
// The caller (the program's loop or the driver) decides when frames happen
// and draws afterwards when something changed.
#include <functional>

namespace engine {

class GameLoop {
public:
    // A stalled frame never runs more game time than this, so a slow frame cannot spiral.
    static constexpr double kMaxFrameDelta = 1.0 / 3;
    static void Frame(double unscaledDelta);
    // How long the loop may sleep before the next frame is due (at most `idleWait`):
    // 0 when something moves now, else until the next timed routine wakes.
    static double SleepAllowance(double idleWait);
    static void Reset();
    // Work polled at the start of every frame (the network), before input is handled.
    static int AddPoller(std::function<void()> poll);
    static void RemovePoller(int id);
    // Work that must be finished before a frame is shown or a driver command
    // is answered (an answer's log row reaching the disk). It runs then, so
    // it overlaps the drawing of the frame rather than holding up its update.
    static int AddSettler(std::function<void()> settle);
    static void RemoveSettler(int id);
    static void Settle();
};

} // namespace engine

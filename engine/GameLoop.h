#pragma once
// The one loop of the game, for the window, headless play and the driver.
// Each frame: the wall clock and the game clock, the network, queued input,
// fixed steps from the scaled time accumulator, per-frame updates, routines,
// deferred destroys and the scene switch, then drawing when something shown
// changed. Between frames the loop sleeps until the next thing is due (a
// timed routine, a fixed step whose work shows, the frame pace while
// something moves) or until an event, a datagram or a driver line wakes it.
#include <functional>

namespace engine {

class Platform;

class GameLoop {
public:
    static constexpr double kFrame = 1.0 / 60; // the pace while something moves
    // A stalled frame never runs more game time than this, so a slow frame cannot spiral.
    static constexpr double kMaxFrameDelta = 1.0 / 3;
    // A still screen wakes this often at the latest, for text that follows the wall clock.
    static constexpr double kIdleWake = 1.0;

    // One whole frame of `unscaledDelta` seconds. The wall clock takes all of it; the game
    // clock at most `maxGameDelta`, so a stall is not replayed as game time.
    static void Frame(double unscaledDelta, double maxGameDelta = kMaxFrameDelta);

    struct RunUntil {
        std::function<bool()> done;          // checked before every frame; empty: never done
        double timeoutSeconds = 1e300;       // of real time
        std::function<void()> betweenFrames; // work served between two frames (the driver's commands)
    };
    // Runs frames in real time until `done` holds (true), the time-out passes or the
    // program is asked to quit (false). A run inside a run (the driver's `wait` served
    // between frames) carries on the outer run's clock.
    static bool Run(const RunUntil& until);

    // Frames are shown on this platform and events are pumped from it; nullptr runs the
    // loop on its own clock, drawing nothing (headless play draws only for screenshots).
    // `drawFrames` false pumps events but leaves drawing to screenshots.
    static void SetPlatform(Platform* platform, bool drawFrames);
    // Heard once, after the first whole frame reached the screen (the very first may show a
    // screen's title alone, see SceneManager::ShowFirst).
    static void SetFirstFrameListener(std::function<void()> listener);

    // Work polled at the start of every frame (the network), before input is handled.
    static int AddPoller(std::function<void()> poll);
    static void RemovePoller(int id);
    // Caps the sleep after this frame: a network session that must send at its interval.
    static void WakeWithin(double seconds);
    // A body in motion moves on fixed step number `step` (it moves on every few steps): the loop
    // wakes for that step even when the steps between show nothing and are slept through. A
    // fixed step that changed the picture otherwise keeps the loop waking for every step.
    static void MovesAtStep(long step);
    // Frames so far that changed what is shown (drawn in a window; headless, those that would be).
    static long ChangedFrames();
    static void Reset();
};

} // namespace engine

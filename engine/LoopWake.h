#pragma once
// Ends the loop's sleep from any thread: a datagram arrived, a driver line
// was read. Wakes are coalesced, so a flood of them costs one pass of the
// loop; the state of the game is touched only by the loop's own thread.
#include <functional>

namespace engine {

class LoopWake {
public:
    // Thread-safe. The next (or current) sleep of the loop ends at once.
    static void Wake();
    // Sleeps up to `seconds` unless woken; the sleep of a loop with no window.
    static void Sleep(double seconds);
    // The loop calls it when it wakes, before it looks at its sources, so a wake
    // that comes while it works is not lost.
    static void Clear();
    // A wake came since the last Clear.
    static bool Pending();
    // A window's event wait is ended by an event of its own: the platform posts it here.
    // Called from the waking thread; it must be thread-safe.
    static void SetNotifier(std::function<void()> notifier);
};

} // namespace engine

/*
 * Lets the loop sleep on a condition variable until time runs out or the pending flag is set; one
 * mutex guards the flag and the notifier.
 */
#include "engine/LoopWake.h"
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

struct WakeState {
    std::mutex mutex;
    std::condition_variable woken;
    bool pending = false;
    std::function<void()> notifier;
};

WakeState& S() {
    static WakeState s;
    return s;
}

} // namespace

void LoopWake::Wake() {
    // Copied under the lock but called after its release, so a notifier may call LoopWake again
    // without deadlock.
    std::function<void()> notify;
    {
        std::lock_guard lock(S().mutex);
        if (S().pending) return;
        S().pending = true;
        notify = S().notifier;
    }
    S().woken.notify_all();
    if (notify) notify();
}

void LoopWake::Sleep(double seconds) {
    if (seconds <= 0) return;
    std::unique_lock lock(S().mutex);
    // Checking the flag catches a wake that came before the sleep and ignores spurious ones.
    S().woken.wait_for(lock, std::chrono::duration<double>(seconds), [] { return S().pending; });
}

void LoopWake::Clear() {
    std::lock_guard lock(S().mutex);
    S().pending = false;
}

bool LoopWake::Pending() {
    std::lock_guard lock(S().mutex);
    return S().pending;
}

void LoopWake::SetNotifier(std::function<void()> notifier) {
    std::lock_guard lock(S().mutex);
    S().notifier = std::move(notifier);
}

} // namespace engine

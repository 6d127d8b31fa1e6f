#pragma once
// The window's sleep between frames: one poll() on the display's connection
// and on the loop's own wake-up, then SDL reads the display once. SDL's own
// wait reads it again and again around its sleep (about fifteen reads of an
// empty socket a frame) and is ended from another thread by an event sent
// through the X server. On a display this cannot wait on (not X11), SDL's
// wait is used as it is.
#include <SDL.h>
#include <functional>
#include <memory>

namespace engine {

class WindowEventWait {
public:
    explicit WindowEventWait(SDL_Window* window);
    ~WindowEventWait();
    WindowEventWait(const WindowEventWait&) = delete;
    WindowEventWait& operator=(const WindowEventWait&) = delete;

    // Sleeps up to `seconds` unless the display has something to read, SDL has events
    // queued or Wake() is called; then SDL's queue holds every event that came.
    void Wait(double seconds);
    // What ends the current or the next Wait at once, from any thread (the loop's wake-up notifier).
    // It holds no reference to this object.
    std::function<void()> Waker() const;

private:
    struct Connection;
    std::unique_ptr<Connection> display_; // null: SDL's own wait
    int wakeFd_ = -1;
    Uint32 wakeEvent_ = Uint32(-1); // SDL's wait is ended by an event of our own
};

} // namespace engine

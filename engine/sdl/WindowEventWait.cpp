#include "engine/sdl/WindowEventWait.h"
#include <SDL_syswm.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include "engine/LoadedLibrary.h"
#include "engine/Log.h"

namespace engine {

// Xlib itself is SDL's to load; the two calls needed here are taken from the same library.
struct WindowEventWait::Connection {
    ::Display* display = nullptr;
    int fd = -1;
    int (*eventsQueued)(::Display*, int) = nullptr;
    int (*flush)(::Display*) = nullptr;
};

namespace {

int Milliseconds(double seconds) { return int(std::min(std::ceil(seconds * 1000), double(INT_MAX))); }

} // namespace

WindowEventWait::WindowEventWait(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        static LoadedLibrary xlib("libX11.so.6");
        auto d = std::make_unique<Connection>();
        d->display = info.info.x11.display;
        d->fd = ConnectionNumber(d->display);
        wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (xlib.Bind(d->eventsQueued, "XEventsQueued") && xlib.Bind(d->flush, "XFlush") && wakeFd_ >= 0)
            display_ = std::move(d);
        else
            Log::Write("The window waits in SDL: " + xlib.Error());
    }
#endif
    if (!display_) wakeEvent_ = SDL_RegisterEvents(1);
}

WindowEventWait::~WindowEventWait() {
    if (wakeFd_ >= 0) close(wakeFd_);
}

std::function<void()> WindowEventWait::Waker() const {
    if (display_)
        return [fd = wakeFd_] {
            const uint64_t one = 1;
            ssize_t ignored = write(fd, &one, sizeof one);
            (void)ignored;
        };
    if (wakeEvent_ == Uint32(-1)) return nullptr;
    // SDL_PushEvent may be called from any thread and ends SDL_WaitEventTimeout at once.
    return [type = wakeEvent_] {
        SDL_Event wake{};
        wake.type = type;
        SDL_PushEvent(&wake);
    };
}

void WindowEventWait::Wait(double seconds) {
    if (!display_) {
        // With no event asked for, SDL leaves what it found in its queue.
        if (seconds > 0)
            SDL_WaitEventTimeout(nullptr, Milliseconds(seconds));
        else
            SDL_PumpEvents();
        return;
    }
    ::Display* x = display_->display;
    // Requests still in Xlib's buffer go out before the sleep. Sending may read what the server sent
    // meanwhile into the connection's own buffer, where polling the socket would not see it: asking
    // after reading moves it to Xlib's queue and reads the socket once.
    display_->flush(x);
    constexpr int kQueuedAfterReading = 1;
    bool ready = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || display_->eventsQueued(x, kQueuedAfterReading) > 0;
    pollfd fds[2] = {{display_->fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (poll(fds, 2, ready || seconds <= 0 ? 0 : Milliseconds(seconds)) > 0 && (fds[1].revents & POLLIN)) {
        uint64_t wakes = 0;
        ssize_t ignored = read(wakeFd_, &wakes, sizeof wakes);
        (void)ignored;
    }
    SDL_PumpEvents();
}

} // namespace engine

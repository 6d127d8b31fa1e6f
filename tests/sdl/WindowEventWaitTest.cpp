// The window's sleep between frames beyond what SdlWakeTest shows through
// the platform: an event another client causes (a desktop resizing the
// window) ends it and is in SDL's queue when it ends, with no further reading
// of the display; and where the display is not X, SDL's own wait is ended by
// another thread's wake all the same.
#include "engine/sdl/WindowEventWait.h"
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include "tests/e2e/window/VirtualDisplay.h"
// Last: Xlib's macros (None, Bool) would clash with the test framework's names.
#include <SDL_syswm.h>

namespace engine::test {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

class WaitingWindow : public ::testing::Test {
protected:
    void Open(const std::string& driver) {
        std::string error;
        if (driver == "x11") {
            ASSERT_TRUE(kalova::testing::EnsureDisplay(error)) << error;
        }
        ASSERT_EQ(SDL_VideoInit(driver.c_str()), 0) << SDL_GetError();
        window = SDL_CreateWindow("wait", 0, 0, 200, 100, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        ASSERT_TRUE(window) << SDL_GetError();
        wait = std::make_unique<WindowEventWait>(window);
        // Until the window's own first events (mapped, shown, exposed) have come.
        for (int i = 0; i < 20; ++i) {
            wait->Wait(0.1);
            if (Take().empty()) break;
        }
    }
    void TearDown() override {
        wait.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_VideoQuit();
    }
    // What the loop does after each wait: takes what SDL holds, reading nothing more.
    std::vector<SDL_Event> Take() {
        std::vector<SDL_Event> taken;
        for (SDL_Event e; SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;) taken.push_back(e);
        return taken;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<WindowEventWait> wait;
};

TEST_F(WaitingWindow, OffX11AnotherThreadsWakeEndsSdlsLongWaitAtOnceAndOnlyThatWait) {
    Open("offscreen");
    std::thread waker([wake = wait->Waker()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        wake();
    });
    auto start = Clock::now();
    wait->Wait(30);
    waker.join();
    EXPECT_LT(SecondsSince(start), 10) << "the wake was lost: the wait ran to its end";
    Take();
    // The wake is spent: the next wait sleeps its time.
    start = Clock::now();
    wait->Wait(0.3);
    EXPECT_GE(SecondsSince(start), 0.25);
}

// Another client resizes the window, as a desktop does: the display's event ends the sleep and is
// already in SDL's queue.
TEST_F(WaitingWindow, AnEventFromTheDisplayEndsTheWaitAndIsQueuedByItsOneRead) {
    Open("x11");
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    Display* other = XOpenDisplay(nullptr);
    ASSERT_TRUE(other);
    XResizeWindow(other, info.info.x11.window, 300, 150);
    XFlush(other);
    auto start = Clock::now();
    bool resized = false;
    // A few waits at most: the server may send the window's events in more than one go.
    for (int i = 0; i < 5 && !resized && SecondsSince(start) < 20; ++i) {
        wait->Wait(20);
        for (const SDL_Event& e : Take())
            resized |=
                e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 == 300;
    }
    EXPECT_TRUE(resized);
    EXPECT_LT(SecondsSince(start), 10) << "the display's event did not end the wait";
    XCloseDisplay(other);
}

} // namespace
} // namespace engine::test

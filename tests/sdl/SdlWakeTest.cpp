// A window's wait for events on a real X display ends at once when another
// thread wakes the loop (a datagram came in, a driver line was read), and X's
// own events still end it. Needs an X display (the CI's Xvfb); skipped without.
#include <SDL.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include "engine/LoopWake.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::test {
namespace {

class SdlWakeOnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::string error;
        platform = CreateSdlPlatform(SdlOptions{}, error);
        unsetenv("SDL_VIDEODRIVER");
        if (!platform) GTEST_SKIP() << "no X window here: " << error;
        while (platform->Seconds() < 5 && platform->PumpEvents(0.05) && Settling()) {
        }
    }
    // The new window's own first events (mapped, exposed, focus) have been taken.
    bool Settling() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0; }
    double WaitFor(double seconds) {
        const double before = platform->Seconds();
        EXPECT_TRUE(platform->PumpEvents(seconds));
        return platform->Seconds() - before;
    }
    std::unique_ptr<Platform> platform;
};

TEST_F(SdlWakeOnX, AWakeFromAnotherThreadEndsTheWait) {
    LoopWake::Clear();
    std::atomic<bool> woken{false};
    std::thread datagram([&woken] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        woken = true;
        LoopWake::Wake();
    });
    // Without the wake each wait would sleep all ten seconds (one may end sooner for an event of the window's own).
    for (int waits = 0; waits < 20 && !woken; ++waits) EXPECT_LT(WaitFor(10), 5);
    EXPECT_TRUE(woken);
    datagram.join();
    LoopWake::Clear();
    // A wake already taken does not end the waits after it: they sleep rather than spin.
    int waits = 0;
    for (const double until = platform->Seconds() + 0.3; platform->Seconds() < until; ++waits) WaitFor(0.1);
    EXPECT_LT(waits, 10);
}

TEST_F(SdlWakeOnX, TheDisplaysOwnEventsStillEndTheWait) {
    // The window is resized by the display server's answer, which comes back as an event on its connection.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_SetWindowSize(window, w / 2, h / 2);
    bool resized = false;
    for (int i = 0; i < 20 && !resized; ++i) {
        EXPECT_LT(WaitFor(10), 5);
        int nowW = 0;
        SDL_GetWindowSize(window, &nowW, nullptr);
        resized = nowW == w / 2;
    }
    EXPECT_TRUE(resized);
}

} // namespace
} // namespace engine::test

// Frame CPU time of the main menu in a window while its chest timers count:
// every frame runs the game loop, draws the menu and hands it to the window,
// which paints and shows only what changed. Three cases: the timers as a
// player sees them (a second passes each frame, the text changes once a
// minute), a timer in its last minute (its text changes every frame), and
// the whole window painted again every frame (as after an expose). Then the
// menu left alone as the player's loop runs it, its props drifting: the CPU
// one second of it costs, frames that change nothing included. Run it
// under a display whose height gives a 540x960 window
// (xvfb-run -s "-screen 0 720x1280x24").
//   menu_frames [FRAMES]
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>
#include "app/BuildList.h"
#include "engine/GameLoop.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

// Opens the menu with its two chests opened the given seconds before the clock's start.
void OpenMenu(engine::LocalSeconds start, int commonSecondsAgo, int goldenSecondsAgo) {
    engine::WallClock::SetNow(start);
    auto& prefs = engine::PreferenceStore::Current();
    prefs.SetString("timeChest", engine::WallClock::Format(start - commonSecondsAgo));
    prefs.SetString("timeChestGold", engine::WallClock::Format(start - goldenSecondsAgo));
    engine::SceneManager::LoadSceneNow("MenuScene");
}

void Measure(engine::Platform& platform, const char* what, int frames, const std::function<void(int)>& beforeFrame) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        beforeFrame(i);
        engine::GameLoop::Frame(1.0 / 60);
        engine::SceneManager::Draw(platform.BeginFrame());
        platform.EndFrame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("menu frame CPU time, %s: p50 %.3f ms, p99 %.3f ms (%d frames)\n", what, ms[ms.size() / 2],
                ms[ms.size() * 99 / 100], frames);
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The loop's own frames at its pace while something moves, each drawing only when the picture changed.
// The props are drawn from the game clock's generator, so every run sees the same drifts.
void MeasureLeftAlone(engine::Platform& platform, int seconds) {
    engine::GameLoop::SetPlatform(&platform, true);
    const long changedBefore = engine::GameLoop::ChangedFrames();
    const int frames = seconds * 60;
    const double cpu = ThreadCpuSeconds();
    for (int i = 0; i < frames; ++i) engine::GameLoop::Frame(engine::GameLoop::kFrame);
    const double took = ThreadCpuSeconds() - cpu;
    std::printf("menu left alone, props drifting: %.3f ms of CPU a second (%.3f%% of a core), %.1f frames drawn a "
                "second (%d s of game time, the loop's thread only)\n",
                took * 1000 / seconds, took * 100 / seconds,
                double(engine::GameLoop::ChangedFrames() - changedBefore) / seconds, seconds);
    engine::GameLoop::SetPlatform(nullptr, false);
}

void Expose() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
}

} // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    engine::Resources::SetRoot(KALOVA_ASSET_DIR);
    engine::PreferenceStore::SetCurrent(engine::MakeMemoryPreferenceStore());
    engine::LocalSeconds start;
    engine::WallClock::Parse("2026-12-23 10:00:00", start);
    std::string error;
    engine::SdlOptions options;
    auto platform = engine::CreateSdlPlatform(options, error);
    if (!platform) {
        std::fprintf(stderr, "menu_frames: %s\n", error.c_str());
        return 1;
    }
    kalova::RegisterScenes();

    // Both chests opened half a minute ago: "59min" and "3h 59min".
    OpenMenu(start, 30, 30);
    Measure(*platform, "the chest timers counting", frames, [](int) { engine::WallClock::Advance(1.0); });
    // The common chest 59 s from opening: "59sec", "58sec", ... and back every 50 frames.
    OpenMenu(start, 3600 - 59, 30);
    Measure(*platform, "a timer's text changing every frame", frames,
            [start](int i) { engine::WallClock::SetNow(start + i % 50); });
    Measure(*platform, "the window painted whole every frame", frames, [&](int i) {
        engine::WallClock::SetNow(start + i % 50);
        Expose();
        platform->PumpEvents(0);
    });
    OpenMenu(start, 30, 30);
    MeasureLeftAlone(*platform, std::max(10, frames / 50));
    engine::SceneManager::Shutdown();
    return 0;
}

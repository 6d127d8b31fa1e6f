// Frame CPU time of the main menu while its chest timers count: every frame
// runs the game loop and is drawn in full and presented in a window, the
// worst case of a screen that changes. Run it under a display whose height
// gives a 540x960 window (xvfb-run -s "-screen 0 720x1280x24").
//   menu_frames [FRAMES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "app/BuildList.h"
#include "engine/GameLoop.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/sdl/SdlPlatform.h"

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    engine::Resources::SetRoot(KALOVA_ASSET_DIR);
    engine::PreferenceStore::SetCurrent(engine::MakeMemoryPreferenceStore());
    // Both chests opened a moment ago, so their timers count down.
    engine::PreferenceStore::Current().SetString("timeChest", "2026-12-23 09:59:30");
    engine::PreferenceStore::Current().SetString("timeChestGold", "2026-12-23 09:59:30");
    engine::LocalSeconds start;
    engine::WallClock::Parse("2026-12-23 10:00:00", start);
    engine::WallClock::SetNow(start);
    std::string error;
    engine::SdlOptions options;
    auto platform = engine::CreateSdlPlatform(options, error);
    if (!platform) {
        std::fprintf(stderr, "menu_frames: %s\n", error.c_str());
        return 1;
    }
    kalova::RegisterScenes();
    engine::SceneManager::LoadSceneNow("MenuScene");
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        // A second passes every frame, so the timers' text changes each time.
        engine::WallClock::Advance(1.0);
        engine::GameLoop::Frame(1.0 / 60);
        engine::SceneManager::Draw(platform->BeginFrame());
        platform->EndFrame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("menu frame CPU time while the chest timers count: p50 %.3f ms, p99 %.3f ms (%d frames)\n",
                ms[ms.size() / 2], ms[ms.size() * 99 / 100], frames);
    engine::SceneManager::Shutdown();
    return 0;
}

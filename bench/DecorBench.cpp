// What the scene decorations cost, in one run. Run it under a display whose
// height gives a 540x960 window (xvfb-run -s "-screen 0 720x1280x24").
//  1. Frame CPU time, p50 and p99, of every decorated screen while its props
//     drift: each frame runs the game loop and, when something moved, draws and
//     presents the frame, as the game does. The busiest screen is the one with
//     the highest p99.
//  2. CPU use of the busiest screen over SECONDS of the game's own loop (a
//     frame when something moves, sleeping otherwise), with the decorations
//     running and with the same screen's decorations switched off.
//   decor_bench [SECONDS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <time.h>
#include <vector>
#include "app/BuildList.h"
#include "engine/GameLoop.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The game's platform, counting the frames that reach the window.
class CountingPlatform : public engine::Platform {
public:
    explicit CountingPlatform(std::unique_ptr<engine::Platform> inner) : inner_(std::move(inner)) {}
    bool PumpEvents(double maxWaitSeconds) override { return inner_->PumpEvents(maxWaitSeconds); }
    engine::Canvas& BeginFrame() override { return inner_->BeginFrame(); }
    void EndFrame() override {
        inner_->EndFrame();
        ++presented;
    }
    bool SaveScreenshot(const std::string& pngPath) override { return inner_->SaveScreenshot(pngPath); }
    double Seconds() override { return inner_->Seconds(); }
    long presented = 0;

private:
    std::unique_ptr<engine::Platform> inner_;
};

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The screen as a player meets it: built, then long enough on show for props to cross it.
void Open(const std::string& scene, bool decorations) {
    engine::Random::Seed(7);
    engine::SceneManager::LoadSceneNow(scene);
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        if (o.name() == "Decorations") o.SetActive(decorations);
    });
    for (int i = 0; i < 20 * 60; ++i) engine::GameLoop::Frame(kFrame);
    engine::SceneManager::TakeDirty();
}

struct FrameTimes {
    double p50 = 0, p99 = 0;           // every frame
    double drawnP50 = 0, drawnP99 = 0; // the frames that were drawn
    double drawnShare = 0;
};

double Percentile(std::vector<double> ms, int p) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() * size_t(p) / 100];
}

// Frames of 1/60 s back to back, each drawn and presented when something moved.
FrameTimes MeasureFrames(CountingPlatform& platform, int frames) {
    std::vector<double> all, drawn;
    for (int i = 0; i < frames; ++i) {
        double t0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        long before = platform.presented;
        engine::GameLoop::Frame(kFrame);
        bool draw = platform.presented != before;
        double ms = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t0) * 1e3;
        all.push_back(ms);
        if (draw) drawn.push_back(ms);
    }
    return {Percentile(all, 50), Percentile(all, 99), Percentile(drawn, 50), Percentile(drawn, 99),
            double(drawn.size()) / frames};
}

struct Usage {
    double corePercent = 0;
    int frames = 0, drawn = 0;
};

// The game's own loop for `seconds` of real time.
Usage RunLikeTheGame(CountingPlatform& platform, double seconds) {
    Usage u;
    double cpu0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    double start = platform.Seconds();
    long frames = engine::Time::frameCount, drawn = platform.presented;
    engine::GameLoop::Run({{}, seconds, {}});
    double wall = platform.Seconds() - start;
    u.corePercent = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / wall * 100;
    u.frames = int(engine::Time::frameCount - frames);
    u.drawn = int(platform.presented - drawn);
    return u;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    engine::Resources::SetRoot(KALOVA_ASSET_DIR);
    engine::PreferenceStore::SetCurrent(engine::MakeMemoryPreferenceStore());
    engine::LocalSeconds start;
    engine::WallClock::Parse("2026-12-23 10:00:00", start);
    engine::WallClock::SetNow(start);
    std::string error;
    auto window = engine::CreateSdlPlatform(engine::SdlOptions{}, error);
    if (!window) {
        std::fprintf(stderr, "decor_bench: %s\n", error.c_str());
        return 1;
    }
    auto platform = std::make_unique<CountingPlatform>(std::move(window));
    engine::GameLoop::SetPlatform(platform.get(), true);
    kalova::RegisterScenes();

    const char* screens[] = {"MenuScene", "SingleScene", "SingleLevelScene",
                             "DuelScene", "LevelScene",  "DuelHistoryScene"};
    std::string busiest;
    double worst = -1;
    std::printf("frame CPU time while the props drift (1200 frames of 1/60 s, drawn when something moved):\n");
    auto print = [](const std::string& screen, const FrameTimes& f, const char* note) {
        std::printf("  %-17s every frame p50 %.3f ms p99 %.3f ms | drawn frames (%2.0f%%) p50 %.3f ms p99 %.3f ms%s\n",
                    screen.c_str(), f.p50, f.p99, f.drawnShare * 100, f.drawnP50, f.drawnP99, note);
    };
    for (const char* screen : screens) {
        Open(screen, true);
        FrameTimes f = MeasureFrames(*platform, 1200);
        print(screen, f, "");
        if (f.p99 > worst) {
            worst = f.p99;
            busiest = screen;
        }
    }
    Open(busiest, false);
    FrameTimes still = MeasureFrames(*platform, 1200);
    print(busiest, still, "  decorations off");

    std::printf("CPU use of %s over %.0f s of the game's loop, in %% of one core:\n", busiest.c_str(), seconds);
    for (bool decorations : {true, false}) {
        Open(busiest, decorations);
        Usage u = RunLikeTheGame(*platform, seconds);
        std::printf("  decorations %-4s %.2f %%  (%d frames run, %d drawn)\n", decorations ? "on" : "off",
                    u.corePercent, u.frames, u.drawn);
    }
    engine::SceneManager::Shutdown();
    return 0;
}

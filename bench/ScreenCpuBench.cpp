// CPU of three screens in a real window, run in the player's own loop (the
// driver with a window serves its commands between frames of that loop, and
// while it carries out one `wait` nothing else looks at the game):
//   - the main menu left alone, its props drifting;
//   - the single-player play screen drawing its drain, 2 points a fixed step;
//   - the multiplayer screen, where nothing moves;
//   - a lobby this device hosts, where nothing moves but a session is open.
// The screens take turns, every run on a fresh preference file; each figure is
// the median of the runs with the lowest and highest beside it, and the frames
// presented a second tell how often the window was drawn. Run it under a
// display (e.g. xvfb-run -s "-screen 0 720x1280x24").
//   screen_cpu_bench GAME [RUNS=3] [SECONDS=10]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <signal.h>
#include <string>
#include <unistd.h>
#include <vector>
#include "bench/DriverBot.h"
#include "tests/e2e/LoopbackNetwork.h"

namespace {

struct Screen {
    const char* name;
    std::function<bool(bench::DriverBot&)> open;
    std::vector<double> cpu, framesPerSecond;
};

bool EnterSinglePlay(bench::DriverBot& game) {
    return game.Ok("tap buttonSingle") && game.Ok("tap buttonModeChoice") && game.Ok("tap 0") &&
           game.Ok("until scene SinglePlayScene 5") && game.Ok("until hidden panelCountdown 6");
}

void Print(const char* what, std::vector<double> v, const char* unit) {
    std::sort(v.begin(), v.end());
    std::printf(" %s %.2f%s (%.2f-%.2f)", what, v[v.size() / 2], unit, v.front(), v.back());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GAME [RUNS=3] [SECONDS=10]\n", argv[0]);
        return 2;
    }
    std::string program = argv[1];
    int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    double seconds = argc > 3 ? std::atof(argv[3]) : 10;
    signal(SIGPIPE, SIG_IGN);
    kalova::testing::LoopbackNetwork net;
    if (!net.Ok()) {
        std::fprintf(stderr, "no free loopback block\n");
        return 1;
    }
    std::vector<Screen> screens = {
        {"main menu left alone", [](bench::DriverBot& g) { return g.Ok("until scene MenuScene 5"); }, {}, {}},
        {"single-player play, draining", EnterSinglePlay, {}, {}},
        {"multiplayer screen (nothing moves)",
         [](bench::DriverBot& g) { return g.Ok("tap buttonMulti") && g.Ok("until scene MultiScene 5"); },
         {},
         {}},
        {"hosted lobby, nobody moving (session open)",
         [](bench::DriverBot& g) {
             return g.Ok("tap buttonMulti") && g.Ok("until scene MultiScene 5") && g.Ok("tap buttonCreateHost") &&
                    g.Ok("until text statusInfo Host 5");
         },
         {},
         {}},
    };
    for (int run = 0; run < runs; ++run)
        for (Screen& screen : screens) {
            std::string prefs = "/tmp/kalova-screen-cpu-" + std::to_string(getpid()) + ".db";
            std::remove(prefs.c_str());
            bench::DriverBot game;
            // On a loopback block of this run's own: the host meets nobody else's test or benchmark.
            std::vector<std::string> options{"--live", "--prefs", prefs, "--seed", std::to_string(run + 1)};
            for (const std::string& option : net.GameOptions(0)) options.push_back(option);
            if (!game.Start(program, options) || !screen.open(game) || !game.Ok("wait 1")) {
                std::fprintf(stderr, "%s: could not open the screen\n", screen.name);
                return 1;
            }
            long frames = std::atol(bench::ValueOf(game.Ask("frames")).c_str());
            double cpu = bench::ProcessCpuSeconds(game.Pid());
            if (!game.Ok("wait " + std::to_string(seconds), seconds + 30)) return 1;
            screen.cpu.push_back(100 * (bench::ProcessCpuSeconds(game.Pid()) - cpu) / seconds);
            screen.framesPerSecond.push_back(double(std::atol(bench::ValueOf(game.Ask("frames")).c_str()) - frames) /
                                             seconds);
            game.Stop();
            std::remove(prefs.c_str());
        }
    std::printf("%d runs of %.0f s each, screens in turn, fresh preference file every run\n", runs, seconds);
    for (Screen& screen : screens) {
        std::printf("%-44s", screen.name);
        Print("CPU", screen.cpu, "% of a core");
        Print(", drawn", screen.framesPerSecond, " frames/s");
        std::printf("\n");
    }
    return 0;
}

// Start-up, memory and idle CPU of the game's main menu (the player's own
// program, in a real window) beside the floor: bare SDL2 and SDL2_ttf with no
// game code (menu_floor). Run it under a display whose root is black (e.g.
// xvfb-run -s "-br ..."): start-up is timed from fork to the first pixels that
// are not black in the program's window, as an X client watching the display
// sees them (bench/FirstPixels), not as the program reports it. Floor and
// game runs alternate, each game run on a fresh preference file; every
// figure is the median of the runs, with the lowest and highest beside it,
// and each ratio is taken within a pair of neighbouring runs. At the end it
// prints where the resident memory of the last game and floor runs lies, file
// by file (/proc/PID/smaps, after the idle time): what each library adds.
//   startup_bench GAME FLOOR [RUNS] [IDLE_SECONDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "bench/DriverBot.h"
#include "bench/FirstPixels.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
    pid_t pid = -1;
    double firstPixelsMs = -1;
};

// Starts a program and waits until its window shows its first pixels.
Launch Start(bench::FirstPixelsWatch& watch, const std::string& program, bool isGame, const std::string& prefs) {
    auto began = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (isGame)
            execl(program.c_str(), program.c_str(), "--prefs", prefs.c_str(), (char*)nullptr);
        else
            execl(program.c_str(), program.c_str(), "--stay", "600", (char*)nullptr);
        _exit(127);
    }
    return {pid, pid > 0 ? watch.Wait(pid, began, 20) : -1};
}

void Stop(Launch& l) {
    if (l.pid <= 0) return;
    kill(l.pid, SIGKILL);
    waitpid(l.pid, nullptr, 0);
    l.pid = -1;
}

double PeakMegabytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Resident kB by what is mapped: a file's name (a library, a font), "[heap]", or "[anon]" for
// memory of no file (thread stacks, large allocations, SDL's window surface shows as its SysV id).
using Residence = std::map<std::string, long>;

Residence ResidentByFile(pid_t pid) {
    Residence kb;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::string what = "[anon]";
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            long value = 0;
            fields >> value;
            kb[what] += value;
        } else if (first.find('-') != std::string::npos && first.find(':') == std::string::npos) {
            std::string perms, offset, device, inode, path;
            fields >> perms >> offset >> device >> inode;
            std::getline(fields >> std::ws, path);
            what = path.empty() ? "[anon]" : path.substr(path.rfind('/') + 1);
        }
    }
    return kb;
}

struct Run {
    double startMs = -1, peakMb = -1, idleCpuPercent = -1;
    Residence resident;
};

// One launch: the time to its first frame, its peak memory once the menu has been
// up a while, and its CPU over `idleSeconds` left alone after that.
Run Measure(bench::FirstPixelsWatch& watch, const std::string& program, bool isGame, double idleSeconds) {
    static int serial = 0;
    std::string prefs = "/tmp/kalova-bench-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".db";
    Launch l = Start(watch, program, isGame, prefs);
    Run r;
    r.startMs = l.firstPixelsMs;
    usleep(2000000); // the menu settles: its props start drifting, the sound device opens
    double before = bench::ProcessCpuSeconds(l.pid);
    usleep(useconds_t(idleSeconds * 1e6));
    r.idleCpuPercent = 100.0 * (bench::ProcessCpuSeconds(l.pid) - before) / idleSeconds;
    r.peakMb = PeakMegabytes(l.pid);
    r.resident = ResidentByFile(l.pid);
    Stop(l);
    std::remove(prefs.c_str());
    return r;
}

struct Spread {
    double median, low, high;
};

Spread Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {Median(v), v.front(), v.back()};
}

void Print(const char* what, const char* unit, const std::vector<double>& game, const std::vector<double>& floor,
           const std::vector<double>& ratios) {
    Spread g = Of(game), f = Of(floor), r = Of(ratios);
    std::printf("%s: game %.1f%s (%.1f-%.1f), floor %.1f%s (%.1f-%.1f), ratio %.2fx (%.2f-%.2f)\n", what, g.median,
                unit, g.low, g.high, f.median, unit, f.low, f.high, r.median, r.low, r.high);
}

// Every file with 64 kB or more resident in either program, the game's largest first.
void PrintResidence(const Residence& game, const Residence& floor) {
    std::vector<std::pair<long, std::string>> rows;
    auto of = [](const Residence& r, const std::string& what) {
        auto it = r.find(what);
        return it == r.end() ? 0L : it->second;
    };
    std::set<std::string> names;
    for (const auto& [what, kb] : game) names.insert(what);
    for (const auto& [what, kb] : floor) names.insert(what);
    long gameTotal = 0, floorTotal = 0;
    for (const std::string& what : names) {
        gameTotal += of(game, what);
        floorTotal += of(floor, what);
        if (std::max(of(game, what), of(floor, what)) >= 64) rows.push_back({of(game, what), what});
    }
    std::sort(rows.rbegin(), rows.rend());
    std::printf("resident memory by file after the idle time (kB): game, floor, added by the game\n");
    for (const auto& [kb, what] : rows)
        std::printf("  %-40s %7ld %7ld %+7ld\n", what.c_str(), kb, of(floor, what), kb - of(floor, what));
    std::printf("  %-40s %7ld %7ld %+7ld\n", "(all)", gameTotal, floorTotal, gameTotal - floorTotal);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME FLOOR [RUNS] [IDLE_SECONDS]\n", argv[0]);
        return 2;
    }
    int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    double idle = argc > 4 ? std::atof(argv[4]) : 10;
    bench::FirstPixelsWatch watch;
    std::string error;
    if (!watch.Open(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<double> gameStart, floorStart, startRatio, gamePeak, floorPeak, peakRatio, gameCpu, floorCpu;
    Residence gameResident, floorResident;
    for (int i = 0; i < runs; ++i) {
        // Which goes first alternates too, so neither always meets a warmer disk cache.
        Run floor, game;
        if (i % 2 == 0) {
            floor = Measure(watch, argv[2], false, idle);
            game = Measure(watch, argv[1], true, idle);
        } else {
            game = Measure(watch, argv[1], true, idle);
            floor = Measure(watch, argv[2], false, idle);
        }
        if (floor.startMs < 0 || game.startMs < 0) {
            std::fprintf(stderr, "a run showed no pixels (is the display's root black?)\n");
            return 1;
        }
        gameStart.push_back(game.startMs);
        floorStart.push_back(floor.startMs);
        startRatio.push_back(game.startMs / floor.startMs);
        gamePeak.push_back(game.peakMb);
        floorPeak.push_back(floor.peakMb);
        peakRatio.push_back(game.peakMb / floor.peakMb);
        gameCpu.push_back(game.idleCpuPercent);
        floorCpu.push_back(floor.idleCpuPercent);
        gameResident = game.resident;
        floorResident = floor.resident;
    }
    std::printf("%d runs each, alternating, fresh preference file every game run\n", runs);
    Print("start to first pixels (X observer)", " ms", gameStart, floorStart, startRatio);
    Print("peak memory on the menu", " MB", gamePeak, floorPeak, peakRatio);
    Spread g = Of(gameCpu), f = Of(floorCpu);
    std::printf("CPU while the menu is left alone for %.0f s: game %.2f%% of a core (%.2f-%.2f), floor %.2f%%\n", idle,
                g.median, g.low, g.high, f.median);
    PrintResidence(gameResident, floorResident);
    return 0;
}

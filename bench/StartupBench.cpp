// Start-up, memory and idle CPU of the game's main menu beside the floor: a
// bare SDL program with the same window and font. Run it under a display
// (e.g. xvfb-run). Each figure is the median of several runs.
//   startup_bench GAME FLOOR [RUNS] [IDLE_SECONDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
    pid_t pid = -1;
    double firstFrameMs = -1;
};

// Starts a program and waits until it says its first frame is shown: the game
// writes to the descriptor it is given, the floor prints a line.
Launch Start(const std::string& program, bool isGame, const std::string& prefs) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    auto began = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (isGame) {
            setenv("KALOVA_FIRST_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            execl(program.c_str(), program.c_str(), "--prefs", prefs.c_str(), (char*)nullptr);
        } else {
            dup2(fds[1], STDOUT_FILENO);
            execl(program.c_str(), program.c_str(), "--stay", "600", (char*)nullptr);
        }
        _exit(127);
    }
    close(fds[1]);
    Launch launch{pid, -1};
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 20000) > 0) {
        char c;
        if (read(fds[0], &c, 1) == 1)
            launch.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    }
    close(fds[0]);
    return launch;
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

// CPU time of every thread of a process, to the nanosecond as the scheduler counts it
// (the clock ticks of /proc/PID/stat are 10 ms, too coarse for an idle process).
double CpuSeconds(pid_t pid) {
    std::error_code ec;
    unsigned long long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (in >> ns) total += ns;
    }
    return double(total) / 1e9;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures {
    double startMs, peakMb, idleCpuPercent;
};

Figures Measure(const std::string& program, bool isGame, int runs, double idleSeconds) {
    std::vector<double> starts, peaks;
    std::string prefs = "/tmp/kalova-bench-" + std::to_string(getpid()) + ".db";
    for (int i = 0; i < runs; ++i) {
        Launch l = Start(program, isGame, prefs);
        usleep(500000);
        if (l.firstFrameMs >= 0) starts.push_back(l.firstFrameMs);
        peaks.push_back(PeakMegabytes(l.pid));
        Stop(l);
    }
    Launch l = Start(program, isGame, prefs);
    usleep(1000000); // let it settle first
    double before = CpuSeconds(l.pid);
    usleep(useconds_t(idleSeconds * 1e6));
    double used = CpuSeconds(l.pid) - before;
    Stop(l);
    std::remove(prefs.c_str());
    return {Median(starts), Median(peaks), 100.0 * used / idleSeconds};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME FLOOR [RUNS] [IDLE_SECONDS]\n", argv[0]);
        return 2;
    }
    int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    double idle = argc > 4 ? std::atof(argv[4]) : 10;
    Figures floor = Measure(argv[2], false, runs, idle);
    Figures game = Measure(argv[1], true, runs, idle);
    std::printf("start to first menu frame: %.1f ms (floor %.1f ms, ratio %.2f)\n", game.startMs, floor.startMs,
                game.startMs / floor.startMs);
    std::printf("peak memory: %.1f MB (floor %.1f MB, ratio %.2f)\n", game.peakMb, floor.peakMb,
                game.peakMb / floor.peakMb);
    std::printf("CPU while the menu sits still for %.0f s: %.2f%% of a core (floor %.2f%%)\n", idle,
                game.idleCpuPercent, floor.idleCpuPercent);
    return 0;
}

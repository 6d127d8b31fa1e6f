// CPU of the game while a player leaves it alone, against a floor with no code
// of the game, all in real windows on one display:
//   - the main menu left alone (the player's own program, no driver), its props drifting;
//   - the single-player play screen draining its score every step (reached through
//     `--driver --live`, then left to one `wait`, so nothing looks at it);
//   - the same screen in the player's own program, no driver: reached with keys pressed in its
//     window (bench/KeyboardPlayer), seen to be draining from its pixels before and after;
//   - the floor idle: menu_floor --stay, bare SDL2 + SDL2_ttf showing one line and
//     waiting in SDL_WaitEventTimeout as the game does;
//   - the floor drawing every step: menu_floor --count 50, one number counted down,
//     drawn and shown 50 times a second between the same waits; and --count 17, as often
//     as the menu's props move.
// The cases take turns, the order turning each round, every game run on a fresh
// profile. Each is looked at from outside at a random moment 1-20 s after its
// screen is up: CPU is all threads' scheduler nanoseconds (/proc/PID/task/*/
// schedstat), wake-ups the threads' voluntary switches, over SECONDS. With a
// second game build its two cases are interleaved too, for a before/after.
// Run it under a display (e.g. xvfb-run -s "-screen 0 720x1280x24").
//   idle_cpu_bench GAME FLOOR [ROUNDS=5] [SECONDS=10] [OTHER_GAME]
// KALOVA_IDLE_CASES=WORDS runs only the game's cases whose name holds WORDS (e.g. "main menu"), beside the floors.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include "bench/DriverBot.h"
#include "bench/KeyboardPlayer.h"
#include "tests/e2e/LoopbackNetwork.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double cpu = 0, wakes = 0, frames = -1; // % of a core; a second; frames drawn a second (-1: not counted)
};

struct Case {
    std::string name;
    std::function<bool(Sample&)> run;
    std::vector<Sample> samples;
};

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

long VoluntarySwitches(pid_t pid) {
    long total = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::atol(line.c_str() + 24);
    }
    return total;
}

std::mt19937& Random() {
    static std::mt19937 r(std::random_device{}());
    return r;
}

// Waits a random 1-3 s, then measures the process over `seconds`.
void Observe(pid_t pid, double seconds, Sample& s) {
    std::uniform_real_distribution<double> moment(1, 20);
    std::this_thread::sleep_for(std::chrono::duration<double>(moment(Random())));
    double cpu = bench::ProcessCpuSeconds(pid);
    long wakes = VoluntarySwitches(pid);
    auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    double took = SecondsSince(start);
    s.cpu = 100 * (bench::ProcessCpuSeconds(pid) - cpu) / took;
    s.wakes = double(VoluntarySwitches(pid) - wakes) / took;
}

pid_t Spawn(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void End(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) usleep(20000);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// A program that is up once it has drawn: started, given time to show its first frames.
bool RunProgram(const std::vector<std::string>& args, double seconds, Sample& s) {
    pid_t pid = Spawn(args);
    if (pid <= 0) return false;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    bool alive = waitpid(pid, nullptr, WNOHANG) == 0;
    if (alive) Observe(pid, seconds, s);
    End(pid);
    return alive;
}

std::string FreshProfile() {
    std::string path = "/tmp/kalova-idle-cpu-" + std::to_string(getpid()) + ".db";
    std::filesystem::remove(path);
    return path;
}

std::vector<std::string> GameArgs(const std::string& game, const kalova::testing::LoopbackNetwork& net,
                                  const std::string& prefs) {
    std::vector<std::string> args{game, "--prefs", prefs};
    for (const std::string& option : net.GameOptions(0)) args.push_back(option);
    return args;
}

bool Drain(const std::string& game, const kalova::testing::LoopbackNetwork& net, double seconds, Sample& s) {
    std::string prefs = FreshProfile();
    std::vector<std::string> options{"--live", "--prefs", prefs, "--seed", "7"};
    for (const std::string& option : net.GameOptions(0)) options.push_back(option);
    bench::DriverBot g;
    bool ok = g.Start(game, options) && g.Ok("tap buttonSingle") && g.Ok("tap buttonModeChoice") && g.Ok("tap 0") &&
              g.Ok("until scene SinglePlayScene 5") && g.Ok("until hidden panelCountdown 6");
    if (ok) {
        long frames = std::atol(bench::ValueOf(g.Ask("frames")).c_str());
        auto start = Clock::now();
        // Long enough for the random moment and the measurement; the driver answers when it ends.
        g.Write("wait " + std::to_string(int(seconds) + 5));
        Observe(g.Pid(), seconds, s);
        ok = g.Read(30) == "ok";
        s.frames = double(std::atol(bench::ValueOf(g.Ask("frames")).c_str()) - frames) / SecondsSince(start);
    }
    g.Stop();
    std::filesystem::remove(prefs);
    return ok;
}

// The drain screen in the player's own program: Tab and Return to it, then observed as the menu is.
bool DrainByKeys(const std::string& game, const bench::KeyRoute& route, const kalova::testing::LoopbackNetwork& net,
                 double seconds, Sample& s) {
    std::string prefs = FreshProfile();
    bench::KeyboardPlayer player;
    std::string error;
    pid_t pid = player.Open(error) ? Spawn(GameArgs(game, net, prefs)) : -1;
    bool ok = pid > 0 && player.Follow(pid, route, 30);
    if (ok) {
        Observe(pid, seconds, s);
        player.StillChanging();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        ok = player.StillChanging(); // still draining as it was measured
    }
    if (pid > 0) End(pid);
    std::filesystem::remove(prefs);
    return ok;
}

void Print(const char* what, std::vector<double> v, const char* unit) {
    std::sort(v.begin(), v.end());
    std::printf(" %s %.3f%s (%.3f-%.3f)", what, v[v.size() / 2], unit, v.front(), v.back());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME FLOOR [ROUNDS=5] [SECONDS=10] [OTHER_GAME]\n", argv[0]);
        return 2;
    }
    const std::string floor = argv[2];
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const double seconds = argc > 4 ? std::atof(argv[4]) : 10;
    std::vector<std::string> games{argv[1]};
    if (argc > 5) games.push_back(argv[5]);
    signal(SIGPIPE, SIG_IGN);
    kalova::testing::LoopbackNetwork net;
    if (!net.Ok()) {
        std::fprintf(stderr, "no free loopback block\n");
        return 1;
    }
    std::vector<Case> cases;
    const char* only = std::getenv("KALOVA_IDLE_CASES");
    auto wanted = [only](const std::string& name) {
        return !only || name.rfind("floor", 0) == 0 || name.find(only) != std::string::npos;
    };
    auto add = [&cases, &wanted](std::string name, std::function<bool(Sample&)> run) {
        if (wanted(name)) cases.push_back(Case{std::move(name), std::move(run), {}});
    };
    const std::string stay = std::to_string(seconds + 30); // past the latest moment and the measurement
    add("floor: bare SDL2 idle", [&](Sample& s) { return RunProgram({floor, "--stay", stay}, seconds, s); });
    add("floor: bare SDL2 drawing 50 a second", [&](Sample& s) {
        return RunProgram({floor, "--stay", stay, "--count", "50"}, seconds, s);
    });
    // As often as the menu's props move: what showing that many frames costs a program with nothing to draw.
    add("floor: bare SDL2 drawing 17 a second", [&](Sample& s) {
        return RunProgram({floor, "--stay", stay, "--count", "17"}, seconds, s);
    });
    for (const std::string& game : games) {
        const std::string tag = games.size() > 1 ? " [" + game + "]" : "";
        add("main menu left alone" + tag, [&, game](Sample& s) {
            std::string prefs = FreshProfile();
            bool ok = RunProgram(GameArgs(game, net, prefs), seconds, s);
            std::filesystem::remove(prefs);
            return ok;
        });
        add("single-player drain screen" + tag, [&, game](Sample& s) { return Drain(game, net, seconds, s); });
        if (!wanted("drain screen, the player's program (keys)")) continue;
        bench::KeyRoute route;
        std::string error;
        std::vector<std::string> options{"--prefs", FreshProfile(), "--seed", "7"};
        for (const std::string& option : net.GameOptions(0)) options.push_back(option);
        if (!bench::CountRoute(game, options, {"buttonSingle", "buttonModeChoice", "0"}, "textScore", route, error)) {
            std::fprintf(stderr, "%s: %s\n", game.c_str(), error.c_str());
            return 1;
        }
        std::filesystem::remove(options[1]);
        add("drain screen, the player's program (keys)" + tag,
            [&, game, route](Sample& s) { return DrainByKeys(game, route, net, seconds, s); });
    }
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < cases.size(); ++k) {
            Case& c = cases[(k + size_t(round)) % cases.size()];
            Sample s;
            if (!c.run(s)) {
                std::fprintf(stderr, "%s: the run failed\n", c.name.c_str());
                return 1;
            }
            c.samples.push_back(s);
        }
    std::printf("%d rounds of %.0f s each, cases in turn, observed from a random 1-20 s after the screen was up\n",
                rounds, seconds);
    for (const Case& c : cases) {
        std::vector<double> cpu, wakes, frames;
        for (const Sample& s : c.samples) {
            cpu.push_back(s.cpu);
            wakes.push_back(s.wakes);
            if (s.frames >= 0) frames.push_back(s.frames);
        }
        std::printf("%-58s", c.name.c_str());
        Print("CPU", cpu, "% of a core");
        Print(", wake-ups", wakes, "/s");
        if (!frames.empty()) Print(", drawn", frames, " frames/s");
        std::printf("\n");
    }
    return 0;
}

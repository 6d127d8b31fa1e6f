// Soak of whole multiplayer matches on loopback: six game processes driven by
// bots through the driver (`--live`), the first hosting, play match after
// match back to back. Each question one bot answers right (now and then
// everybody misses first); the bench times the right answer's tap to the
// announcement "Name Correct!" on every device, and after each match checks
// the host's ranking: every right answer sent alone is exactly one point.
//   match_soak GAME [MATCHES=100] [WIN_SCORE=3] [DEVICES=6]
// Times are seen through the driver, which looks once a frame (1/60 s), so a
// figure carries up to a frame of that looking on top of the game's own delay.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <random>
#include <regex>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "tests/e2e/LoopbackNetwork.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDefaultBots = 6, kMostBots = 40;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One device: a game process under the driver, spoken to a line at a time.
class Bot {
public:
    std::string name, address;

    bool Start(const std::string& game, const std::vector<std::string>& options) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            close(in[1]);
            close(out[0]);
            std::vector<std::string> args{game, "--driver"};
            args.insert(args.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(game.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
        return pid_ > 0;
    }

    void Stop() {
        if (pid_ <= 0) return;
        Write("quit");
        close(to_);
        for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) != pid_; ++i) usleep(20000);
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(from_);
        pid_ = -1;
    }

    void Write(const std::string& line) {
        std::string l = line + "\n";
        ssize_t ignored = write(to_, l.data(), l.size());
        (void)ignored;
    }

    // The next answer line; "" after the time-out.
    std::string Read(double timeout) {
        auto deadline = Clock::now() + std::chrono::duration<double>(timeout);
        while (true) {
            size_t nl = buf_.find('\n');
            if (nl != std::string::npos) {
                std::string line = buf_.substr(0, nl);
                buf_.erase(0, nl + 1);
                return line;
            }
            int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (left <= 0) return "";
            pollfd p{from_, POLLIN, 0};
            if (poll(&p, 1, left) <= 0) return "";
            char chunk[4096];
            ssize_t n = read(from_, chunk, sizeof chunk);
            if (n <= 0) return "";
            buf_.append(chunk, size_t(n));
        }
    }

    std::string Ask(const std::string& line, double timeout = 30) {
        Write(line);
        return Read(timeout);
    }
    bool Ok(const std::string& line, double timeout = 30) { return Ask(line, timeout) == "ok"; }

    // A whole line already received, without waiting.
    bool TakeLine(std::string& line) {
        size_t nl = buf_.find('\n');
        if (nl == std::string::npos) return false;
        line = buf_.substr(0, nl);
        buf_.erase(0, nl + 1);
        return true;
    }
    // Reads what has arrived; false when the process is gone.
    bool Receive() {
        char chunk[4096];
        ssize_t n = read(from_, chunk, sizeof chunk);
        if (n <= 0) return false;
        buf_.append(chunk, size_t(n));
        return true;
    }
    int Descriptor() const { return from_; }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buf_;
};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string ValueOf(const std::string& answer) {
    if (answer.rfind("ok ", 0) != 0) return "";
    std::string v = answer.substr(3);
    if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

// Sends one line to every bot, then collects the answers; returns when each
// bot answered, in seconds from `since`, or -1 for a bot that did not say ok.
std::vector<double> Everyone(std::vector<Bot>& bots, const std::string& line, Clock::time_point since, double timeout) {
    for (Bot& b : bots) b.Write(line);
    std::vector<double> at(bots.size(), -1);
    std::vector<bool> answered(bots.size(), false);
    auto deadline = Clock::now() + std::chrono::duration<double>(timeout + 5);
    size_t left = bots.size();
    // Every bot is watched at once, so each answer is timed when it comes.
    while (left > 0 && Clock::now() < deadline) {
        std::vector<pollfd> watch;
        std::vector<size_t> who;
        for (size_t i = 0; i < bots.size(); ++i) {
            if (answered[i]) continue;
            std::string answer;
            if (bots[i].TakeLine(answer)) {
                answered[i] = true;
                --left;
                if (answer == "ok") at[i] = Seconds(since, Clock::now());
                continue;
            }
            watch.push_back({bots[i].Descriptor(), POLLIN, 0});
            who.push_back(i);
        }
        if (watch.empty()) break;
        if (poll(watch.data(), watch.size(), 50) <= 0) continue;
        for (size_t k = 0; k < watch.size(); ++k)
            if ((watch[k].revents & (POLLIN | POLLHUP)) && !bots[who[k]].Receive()) {
                answered[who[k]] = true;
                --left;
            }
    }
    return at;
}

bool EveryoneOk(std::vector<Bot>& bots, const std::string& line, double timeout) {
    std::vector<double> at = Everyone(bots, line, Clock::now(), timeout);
    return std::none_of(at.begin(), at.end(), [](double t) { return t < 0; });
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

struct Figures {
    int matchesFinished = 0, questionsAsked = 0, rightAnswersSent = 0, pointsScored = 0, matchesWithMismatch = 0;
    std::vector<double> latencies; // seconds, one per device and right answer
};

// The points of every row of the host's ranking.
int PointsOnHost(Bot& host, size_t players) {
    int total = 0;
    static const std::regex points(R"(\[(\d+)\])");
    for (size_t i = 0; i < players; ++i) {
        std::string text = ValueOf(host.Ask("text rankRow" + std::to_string(i)));
        std::smatch m;
        if (std::regex_search(text, m, points)) total += std::stoi(m[1]);
    }
    return total;
}

// One match from everybody ready to the finish dialog. False when it got stuck.
bool PlayMatch(std::vector<Bot>& bots, int winScore, std::mt19937& random, Figures& f) {
    for (size_t i = 0; i < bots.size(); ++i)
        if (!bots[i].Ok("tap playerRow" + std::to_string(i) + "/readyButton")) return false;
    if (!EveryoneOk(bots, "until scene MultiPlayScene 20", 20)) return false;
    int sent = 0;
    for (int question = 1; question < 100; ++question) {
        if (!EveryoneOk(bots, "until text textQuestionNo " + Quote("Question: " + std::to_string(question)) + " 10",
                        10))
            return false;
        if (question % 4 == 0) {
            // Everybody misses this one: the next question comes without a point.
            for (Bot& b : bots) {
                std::string answer = ValueOf(b.Ask("answer"));
                int index = answer.empty() ? 0 : std::stoi(answer.substr(answer.rfind(' ') + 1));
                b.Ok(std::string("tap button") + "ABCD"[(index + 1) % 4]);
            }
            continue;
        }
        // A client answers: its command crosses the network before anyone hears of it.
        Bot& answerer = bots[std::uniform_int_distribution<size_t>(1, bots.size() - 1)(random)];
        std::string answer = ValueOf(answerer.Ask("answer"));
        if (answer.empty()) return false;
        int index = std::stoi(answer.substr(answer.rfind(' ') + 1));
        auto tapped = Clock::now();
        if (!answerer.Ok(std::string("tap button") + "ABCD"[index % 4])) return false;
        ++sent;
        std::vector<double> heard =
            Everyone(bots, "until text textMessage " + Quote(answerer.name + " Correct!") + " 5", tapped, 5);
        for (double t : heard) {
            if (t < 0) return false;
            f.latencies.push_back(t);
        }
        if (ValueOf(bots[0].Ask("visible panelFinish")) == "true") break;
    }
    if (!EveryoneOk(bots, "until visible panelFinish 5", 5)) return false;
    f.questionsAsked += std::stoi(ValueOf(bots[0].Ask("state intQuestionNo")));
    // The rows follow the scores at the next fixed steps: let the winner's last point show.
    bots[0].Ok("wait 0.2");
    int points = PointsOnHost(bots[0], bots.size());
    f.rightAnswersSent += sent;
    f.pointsScored += points;
    if (points != sent || points < winScore) ++f.matchesWithMismatch;
    ++f.matchesFinished;
    // Any player takes everybody back for the next match.
    Bot& leaver = bots[std::uniform_int_distribution<size_t>(1, bots.size() - 1)(random)];
    if (!leaver.Ok("tap buttonCloseFinish")) return false;
    return EveryoneOk(bots, "until scene MultiScene 10", 10);
}

// A lobby row is there (on whatever page of the list it is), within ten seconds.
bool UntilRow(Bot& b, size_t row) {
    for (int poll = 0; poll < 100; ++poll) {
        if (b.Ask("text playerRow" + std::to_string(row) + "/nameInput").rfind("ok ", 0) == 0) return true;
        b.Ok("wait 0.1");
    }
    return false;
}

bool OpenLobby(std::vector<Bot>& bots, int winScore) {
    for (size_t i = 0; i < bots.size(); ++i) {
        Bot& b = bots[i];
        if (!b.Ok("tap buttonPlayerInfo") || !b.Ok("type inputUserName " + b.name) || !b.Ok("tap buttonChangeName") ||
            !b.Ok("tap buttonMulti") || !b.Ok("until scene MultiScene 5"))
            return false;
        bool joined = i == 0 ? b.Ok("tap buttonCreateHost") && b.Ok("until visible inputMaxPlayers 5") &&
                                   b.Ok("type inputMaxPlayers " + std::to_string(std::max<size_t>(bots.size(), 2)))
                             : b.Ok("type ipInput " + bots[0].address) && b.Ok("tap buttonJoinHost");
        if (!joined) return false;
        for (size_t j = 0; j <= i; ++j)
            if (!UntilRow(bots[j], i)) return false;
    }
    Bot& host = bots[0];
    return host.Ok("type inputMaxScore " + std::to_string(winScore)) && host.Ok("tap buttonChange") &&
           host.Ok("tap buttonModeChoice") && host.Ok("tap 0");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GAME [MATCHES=100] [WIN_SCORE=3] [DEVICES=6]\n", argv[0]);
        return 2;
    }
    std::string game = argv[1];
    int matches = argc > 2 ? std::atoi(argv[2]) : 100;
    int winScore = argc > 3 ? std::atoi(argv[3]) : 3;
    const int botCount = std::clamp(argc > 4 ? std::atoi(argv[4]) : kDefaultBots, 2, kMostBots);
    signal(SIGPIPE, SIG_IGN);

    char pattern[] = "/tmp/kalova-soak-XXXXXX";
    std::string folder = mkdtemp(pattern);
    kalova::testing::LoopbackNetwork net;
    if (!net.Ok()) {
        std::fprintf(stderr, "no free loopback block\n");
        return 1;
    }
    std::vector<Bot> bots(static_cast<size_t>(botCount));
    for (int i = 0; i < botCount; ++i) {
        Bot& b = bots[size_t(i)];
        b.name = "Bot" + std::to_string(i + 1);
        b.address = net.Address(i);
        std::vector<std::string> options{
            "--headless", "--live", "--prefs", folder + "/" + b.name + ".db", "--seed", std::to_string(11 + i)};
        for (const std::string& option : net.GameOptions(i)) options.push_back(option);
        if (!b.Start(game, options)) {
            std::fprintf(stderr, "cannot start %s\n", game.c_str());
            return 1;
        }
    }

    Figures f;
    std::mt19937 random(2026);
    auto began = Clock::now();
    bool open = OpenLobby(bots, winScore);
    for (int m = 0; open && m < matches; ++m) {
        if (!PlayMatch(bots, winScore, random, f)) {
            std::fprintf(stderr, "match %d got stuck\n", m + 1);
            break;
        }
    }
    double wall = Seconds(began, Clock::now());
    for (Bot& b : bots) b.Stop();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);

    std::printf("match soak: %d bots, win score %d, loopback\n", botCount, winScore);
    std::printf("  matches finished        %d / %d%s\n", f.matchesFinished, matches, open ? "" : " (lobby failed)");
    std::printf("  questions asked         %d\n", f.questionsAsked);
    std::printf("  right answers sent      %d\n", f.rightAnswersSent);
    std::printf("  points scored           %d (%d matches where they differ)\n", f.pointsScored, f.matchesWithMismatch);
    std::printf("  answer -> announcement  p50 %.1f ms, p99 %.1f ms, max %.1f ms (%zu sightings)\n",
                Percentile(f.latencies, 0.5) * 1000, Percentile(f.latencies, 0.99) * 1000,
                f.latencies.empty() ? 0.0 : *std::max_element(f.latencies.begin(), f.latencies.end()) * 1000,
                f.latencies.size());
    std::printf("  wall time               %.0f s\n", wall);
    return f.matchesFinished == matches && f.matchesWithMismatch == 0 ? 0 : 1;
}

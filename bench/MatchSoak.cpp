// Soak of whole multiplayer matches on loopback: six game processes driven by
// bots through the driver (`--live`), the first hosting, play match after
// match back to back. Each question one bot answers right (now and then
// everybody misses first); the bench times the right answer's tap to the
// announcement "Name Correct!" on every device, and after each match checks
// the host's ranking: every right answer sent alone is exactly one point.
//   match_soak GAME [MATCHES=100] [WIN_SCORE=3] [DEVICES=6] [--windows] [--netns LOSS%]
// With --windows every device is a real window on the display (run it under
// one), running the player's loop. The announcement counts when a device
// presents a frame that shows it (the driver's `until drawn`, checked as each
// frame is presented, so the looking adds no frame of its own); the tap comes
// at a random moment, not in step with anybody's frames.
// With --netns (root only) the devices are not on loopback but each in a
// network namespace of its own on one bridge that drops LOSS% of the game's
// datagrams each way, as a classroom's Wi-Fi might.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <random>
#include <regex>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "bench/DriverBot.h"
#include "tests/e2e/LoopbackNetwork.h"
#include "tests/netns/NamespaceLan.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDefaultBots = 6, kMostBots = 40;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

using Bot = bench::DriverBot;
using bench::ValueOf;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Collects one answer line from every bot, timed as it comes, in seconds from
// `since`, or -1 for a bot that did not say ok. The bot `before` (if any)
// owes one more answer first, which must be ok too.
std::vector<double> Collect(std::vector<Bot>& bots, Clock::time_point since, double timeout,
                            size_t before = size_t(-1)) {
    std::vector<double> at(bots.size(), -1);
    std::vector<int> owed(bots.size(), 1);
    if (before < bots.size()) owed[before] = 2;
    auto deadline = Clock::now() + std::chrono::duration<double>(timeout + 5);
    size_t left = bots.size();
    // Every bot is watched at once, so each answer is timed when it comes.
    while (left > 0 && Clock::now() < deadline) {
        std::vector<pollfd> watch;
        std::vector<size_t> who;
        for (size_t i = 0; i < bots.size(); ++i) {
            if (owed[i] == 0) continue;
            std::string answer;
            while (owed[i] > 0 && bots[i].TakeLine(answer)) {
                bool last = --owed[i] == 0;
                if (answer != "ok")
                    owed[i] = 0;
                else if (last)
                    at[i] = Seconds(since, Clock::now());
                if (owed[i] == 0) --left;
            }
            if (owed[i] == 0) continue;
            watch.push_back({bots[i].Descriptor(), POLLIN, 0});
            who.push_back(i);
        }
        if (watch.empty()) break;
        if (poll(watch.data(), watch.size(), 50) <= 0) continue;
        for (size_t k = 0; k < watch.size(); ++k)
            if ((watch[k].revents & (POLLIN | POLLHUP)) && !bots[who[k]].Receive()) {
                owed[who[k]] = 0;
                --left;
            }
    }
    return at;
}

// Sends one line to every bot, then collects the answers.
std::vector<double> Everyone(std::vector<Bot>& bots, const std::string& line, Clock::time_point since, double timeout) {
    for (Bot& b : bots) b.Write(line);
    return Collect(bots, since, timeout);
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
    std::vector<double> lastPoints, otherPoints; // the same, split by whether the point won the match
};

void PrintLatencies(const char* what, const std::vector<double>& v) {
    std::printf("  %-28s p50 %.1f ms, p99 %.1f ms, max %.1f ms (%zu sightings)\n", what, Percentile(v, 0.5) * 1000,
                Percentile(v, 0.99) * 1000, v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()) * 1000, v.size());
}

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
            // Only the host knows the answer before the question closes.
            const std::string answer = ValueOf(bots[0].Ask("host-answer"));
            for (Bot& b : bots) {
                int index = answer.empty() ? 0 : std::stoi(answer.substr(answer.rfind(' ') + 1));
                b.Ok(std::string("tap button") + "ABCD"[(index + 1) % 4]);
            }
            continue;
        }
        // A client answers: its command crosses the network before anyone hears of it.
        size_t who = std::uniform_int_distribution<size_t>(1, bots.size() - 1)(random);
        Bot& answerer = bots[who];
        std::string answer = ValueOf(bots[0].Ask("host-answer"));
        if (answer.empty()) return false;
        int index = std::stoi(answer.substr(answer.rfind(' ') + 1));
        // The tap comes at a random moment of the devices' frames and wake-ups, as a finger's does.
        usleep(useconds_t(std::uniform_int_distribution<int>(0, 50000)(random)));
        // Every other device already watches what it presents when the tap goes in; the answerer
        // starts watching right after its tap, well inside the half second the message stays.
        std::string seen = "until drawn textMessage " + Quote(answerer.name + " Correct!") + " 5";
        for (size_t i = 0; i < bots.size(); ++i)
            if (i != who) bots[i].Write(seen);
        auto tapped = Clock::now();
        answerer.Write(std::string("tap button") + "ABCD"[index % 4]);
        answerer.Write(seen);
        ++sent;
        std::vector<double> heard = Collect(bots, tapped, 5, who);
        if (std::any_of(heard.begin(), heard.end(), [](double t) { return t < 0; })) return false;
        // The match's last point brings the finish dialog over the whole screen in the same frame.
        const bool won = ValueOf(bots[0].Ask("visible panelFinish")) == "true";
        std::vector<double>& kind = won ? f.lastPoints : f.otherPoints;
        kind.insert(kind.end(), heard.begin(), heard.end());
        f.latencies.insert(f.latencies.end(), heard.begin(), heard.end());
        if (won) break;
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
        if (!b.Ok("tap buttonPlayerInfo") || !b.Ok("type inputUserName " + b.name) ||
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
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool windows = std::erase(args, "--windows") > 0;
    std::string netnsLoss; // the bridge's loss in percent, with --netns
    if (auto it = std::find(args.begin(), args.end(), "--netns"); it != args.end() && it + 1 != args.end()) {
        netnsLoss = *(it + 1);
        args.erase(it, it + 2);
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: %s GAME [MATCHES=100] [WIN_SCORE=3] [DEVICES=6] [--windows] [--netns LOSS%%]\n",
                     argv[0]);
        return 2;
    }
    std::string game = args[0];
    int matches = args.size() > 1 ? std::atoi(args[1].c_str()) : 100;
    int winScore = args.size() > 2 ? std::atoi(args[2].c_str()) : 3;
    const int botCount = std::clamp(args.size() > 3 ? std::atoi(args[3].c_str()) : kDefaultBots, 2, kMostBots);
    signal(SIGPIPE, SIG_IGN);

    char pattern[] = "/tmp/kalova-soak-XXXXXX";
    std::string folder = mkdtemp(pattern);
    std::unique_ptr<kalova::testing::LoopbackNetwork> loopback;
    std::unique_ptr<kalova::testing::NamespaceLan> lan;
    if (netnsLoss.empty()) {
        loopback = std::make_unique<kalova::testing::LoopbackNetwork>();
        if (!loopback->Ok()) {
            std::fprintf(stderr, "no free loopback block\n");
            return 1;
        }
    } else {
        if (std::string why = kalova::testing::NamespaceLan::Unavailable(); !why.empty()) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
        lan = std::make_unique<kalova::testing::NamespaceLan>(botCount, std::atoi(netnsLoss.c_str()));
        if (!lan->Ok()) {
            std::fprintf(stderr, "%s\n", lan->Error().c_str());
            return 1;
        }
    }
    std::vector<Bot> bots(static_cast<size_t>(botCount));
    for (int i = 0; i < botCount; ++i) {
        Bot& b = bots[size_t(i)];
        b.name = "Bot" + std::to_string(i + 1);
        b.address = lan ? lan->Address(i) : loopback->Address(i);
        std::vector<std::string> options{"--live", "--prefs", folder + "/" + b.name + ".db", "--seed",
                                         std::to_string(11 + i)};
        if (!windows) options.push_back("--headless");
        for (const std::string& option : lan ? lan->GameOptions(i) : loopback->GameOptions(i))
            options.push_back(option);
        if (!b.Start(game, options, lan ? lan->Launcher(i) : std::vector<std::string>{})) {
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

    std::printf("match soak: %d bots, win score %d, %s, %s\n", botCount, winScore,
                lan ? ("network namespaces on a bridge dropping " + netnsLoss + "% each way").c_str() : "loopback",
                windows ? "every device a real window" : "headless devices");
    std::printf("  matches finished        %d / %d%s\n", f.matchesFinished, matches, open ? "" : " (lobby failed)");
    std::printf("  questions asked         %d\n", f.questionsAsked);
    std::printf("  right answers sent      %d\n", f.rightAnswersSent);
    std::printf("  points scored           %d (%d matches where they differ)\n", f.pointsScored, f.matchesWithMismatch);
    PrintLatencies("answer -> announcement", f.latencies);
    PrintLatencies("  a point, the match goes on", f.otherPoints);
    PrintLatencies("  the winning point", f.lastPoints);
    std::printf("  wall time               %.0f s\n", wall);
    return f.matchesFinished == matches && f.matchesWithMismatch == 0 ? 0 : 1;
}

// Lobby traffic and capacity with real game processes, one per device, on
// loopback only. Prints figures; never fails for being slow.
//
//   lobby_bench [KALOVA] [IDLE_SECONDS=10] [DEVICES...=2 4 6 8 12 16]
//
// Every lobby has a loopback block of its own (no other run meets it): the
// host listens on the block's first device address; the clients join by
// typed address through a small UDP relay on the block's address .90 that
// forwards every datagram unchanged and
// counts it, so the figures split host-to-clients from clients-to-host and
// hold nothing but the lobby's own game port. The relay also listens on the
// discovery port and counts the host's beacons.
//
// Per lobby size: the join outcome of every device, the idle traffic over
// IDLE_SECONDS once everyone is in, whether every joined device lists every
// row, how long a driver command (`scene`) takes on every device at once,
// and how long a change the host makes (the win score) takes to show on
// every client: the frame, the delta send interval and the round trip.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "tests/e2e/LoopbackNetwork.h"

namespace {

constexpr int kRelayDevice = 88;          // the block's address .90
constexpr size_t kMostPlayers = 40;       // the largest lobby a host can set
constexpr double kMatchAnswerEvery = 1.0; // seconds between the host's right answers in the match phase
constexpr unsigned kSilenceSeconds = 12;  // longer than the host waits for a silent peer
constexpr int kResponseRounds = 30;
constexpr int kReachRounds = 20;
constexpr double kUdpIpHeader = 28; // per datagram, for the on-the-wire figure

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

sockaddr_in Address(const char* ip, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, ip, &a.sin_addr);
    return a;
}

// One device: the game under the driver, answered line by line.
class Device {
public:
    pid_t Pid() const { return pid_; }
    // `network` holds the device's address and ports: what LoopbackNetwork::GameOptions gives.
    Device(const std::string& binary, const std::vector<std::string>& network) {
        char folder[] = "/tmp/lobby_bench_XXXXXX";
        if (mkdtemp(folder)) folder_ = folder;
        std::vector<std::string> args{binary,   "--driver", "--headless", "--live",
                                      "--seed", "5",        "--prefs",    folder_ + "/prefs"};
        args.insert(args.end(), network.begin(), network.end());
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            freopen("/dev/null", "w", stderr); // the debug log
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
    }
    ~Device() {
        if (pid_ > 0) {
            Send("quit", 2);
            close(toGame_);
            for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) != pid_; ++i) usleep(20000);
            if (waitpid(pid_, nullptr, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
            close(fromGame_);
        }
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    Device(const Device&) = delete;

    // The answer line, or "" when none came within `timeout` seconds.
    std::string Send(const std::string& line, double timeout = 30) {
        std::string msg = line + "\n";
        if (pid_ <= 0 || write(toGame_, msg.data(), msg.size()) != ssize_t(msg.size())) return "";
        double deadline = Seconds() + timeout;
        while (true) {
            size_t nl = buffered_.find('\n');
            if (nl != std::string::npos) {
                std::string answer = buffered_.substr(0, nl);
                buffered_.erase(0, nl + 1);
                return answer;
            }
            int left = int((deadline - Seconds()) * 1000);
            pollfd p{fromGame_, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, left) <= 0) return "";
            char buf[4096];
            ssize_t n = read(fromGame_, buf, sizeof buf);
            if (n <= 0) return "";
            buffered_.append(buf, size_t(n));
        }
    }
    bool Ok(const std::string& line) { return Send(line) == "ok"; }

private:
    pid_t pid_ = -1;
    int toGame_ = -1, fromGame_ = -1;
    std::string buffered_;
    std::string folder_;
};

struct Traffic {
    uint64_t bytes = 0, datagrams = 0;
};

// Forwards each client's datagrams to the host from a socket of its own, so
// the host still sees one address per client, and counts both directions.
class Relay {
public:
    Relay(const std::string& address, const std::string& hostAddress, uint16_t port, uint16_t discoveryPort)
        : address_(address), hostAddress_(hostAddress), port_(port) {
        listen_ = Bound(address_.c_str(), port);
        discovery_ = socket(AF_INET, SOCK_DGRAM, 0);
        int yes = 1;
        setsockopt(discovery_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in any = Address("0.0.0.0", discoveryPort);
        if (bind(discovery_, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) {
            close(discovery_);
            discovery_ = -1;
        }
        if (listen_ >= 0) thread_ = std::thread([this] { Run(); });
    }
    ~Relay() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (auto& [key, fd] : upstream_) close(fd);
        if (listen_ >= 0) close(listen_);
        if (discovery_ >= 0) close(discovery_);
    }
    bool Running() const { return listen_ >= 0; }

    struct Snapshot {
        Traffic toHost, toClients, beacons;
    };
    Snapshot Take() {
        std::lock_guard<std::mutex> lock(mutex_);
        return {toHost, toClients, beacons};
    }

private:
    static int Bound(const char* ip, uint16_t port) {
        int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a = Address(ip, port);
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }

    void Run() {
        sockaddr_in host = Address(hostAddress_.c_str(), port_);
        std::vector<uint8_t> buf(70000);
        while (!stop_) {
            std::vector<pollfd> fds{{listen_, POLLIN, 0}};
            if (discovery_ >= 0) fds.push_back({discovery_, POLLIN, 0});
            std::vector<uint64_t> keys;
            for (auto& [key, fd] : upstream_) {
                fds.push_back({fd, POLLIN, 0});
                keys.push_back(key);
            }
            if (poll(fds.data(), fds.size(), 50) <= 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            if (fds[0].revents & POLLIN) {
                sockaddr_in from{};
                socklen_t size = sizeof from;
                ssize_t n = recvfrom(listen_, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
                if (n >= 0) {
                    uint64_t key = (uint64_t(from.sin_addr.s_addr) << 16) | from.sin_port;
                    auto it = upstream_.find(key);
                    if (it == upstream_.end()) {
                        int fd = Bound(address_.c_str(), 0);
                        if (fd >= 0) connect(fd, reinterpret_cast<sockaddr*>(&host), sizeof host);
                        it = upstream_.emplace(key, fd).first;
                        clients_[key] = from;
                    }
                    if (it->second >= 0 && send(it->second, buf.data(), size_t(n), 0) == n) {
                        toHost.bytes += uint64_t(n);
                        ++toHost.datagrams;
                    }
                }
            }
            size_t next = 1;
            if (discovery_ >= 0) {
                if (fds[next].revents & POLLIN) {
                    ssize_t n = recv(discovery_, buf.data(), buf.size(), 0);
                    if (n >= 0) {
                        beacons.bytes += uint64_t(n);
                        ++beacons.datagrams;
                    }
                }
                ++next;
            }
            for (size_t i = 0; i < keys.size(); ++i) {
                if (!(fds[next + i].revents & POLLIN)) continue;
                ssize_t n = recv(fds[next + i].fd, buf.data(), buf.size(), 0);
                const sockaddr_in& to = clients_[keys[i]];
                if (n >= 0 &&
                    sendto(listen_, buf.data(), size_t(n), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) == n) {
                    toClients.bytes += uint64_t(n);
                    ++toClients.datagrams;
                }
            }
        }
    }

    Traffic toHost, toClients, beacons; // under mutex_
    std::string address_, hostAddress_;
    uint16_t port_;
    int listen_ = -1, discovery_ = -1;
    std::map<uint64_t, int> upstream_;
    std::map<uint64_t, sockaddr_in> clients_;
    std::mutex mutex_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

uint64_t LoopbackTxBytes() {
    std::ifstream in("/sys/class/net/lo/statistics/tx_bytes");
    uint64_t v = 0;
    in >> v;
    return v;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Runs `work(i)` for every device at once and waits for all.
template <class F>
void Together(size_t n, F work) {
    std::vector<std::thread> threads;
    for (size_t i = 0; i < n; ++i) threads.emplace_back([&work, i] { work(i); });
    for (auto& t : threads) t.join();
}

// Every row of the list is there with a name, on whatever page of the list it is.
bool ListsEveryRow(Device& d, size_t rows) {
    for (size_t r = 0; r < rows; ++r) {
        std::string name = d.Send("text playerRow" + std::to_string(r) + "/nameInput");
        if (name.rfind("ok ", 0) != 0 || name.size() <= 3) return false;
    }
    return true;
}

// Waits (up to ten seconds) until the device lists `rows` rows.
bool UntilRows(Device& d, size_t rows) {
    for (int poll = 0; poll < 100; ++poll) {
        if (d.Send("text playerRow" + std::to_string(rows - 1) + "/nameInput").rfind("ok ", 0) == 0) return true;
        d.Send("wait 0.1");
    }
    return false;
}

uint64_t CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    uint64_t utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return utime + stime;
}

void RunLobby(const std::string& binary, size_t devices, double idleSeconds) {
    kalova::testing::LoopbackNetwork net;
    const std::string relayAddress = net.Address(kRelayDevice);
    uint16_t port = net.GamePort(), discoveryPort = net.DiscoveryPort();
    Relay relay(relayAddress, net.Address(0), port, discoveryPort);
    if (!net.Ok() || !relay.Running()) {
        std::printf("%2zu devices: cannot bind the relay on %s\n", devices, relayAddress.c_str());
        return;
    }
    std::vector<std::unique_ptr<Device>> all;
    for (size_t i = 0; i < devices; ++i) all.push_back(std::make_unique<Device>(binary, net.GameOptions(int(i))));
    std::vector<bool> ready(devices, false);
    Together(devices, [&](size_t i) {
        Device& d = *all[i];
        ready[i] = d.Ok("set-pref-string userName P" + std::to_string(i)) && d.Ok("tap buttonMulti") &&
                   d.Ok("until scene MultiScene 10");
    });
    Device& host = *all[0];
    if (!ready[0] || !host.Ok("tap buttonCreateHost") || !host.Ok("until text statusInfo Host 5") ||
        !host.Ok("until visible inputMaxPlayers 5") ||
        !host.Ok("type inputMaxPlayers " + std::to_string(std::clamp(devices, size_t(2), kMostPlayers)))) {
        std::printf("%2zu devices: the host did not start\n", devices);
        return;
    }
    // Clients join one after another, as players would; each waits for its answer.
    size_t joined = 1, refused = 0;
    std::vector<bool> in(devices, false);
    in[0] = true;
    double joinStart = Seconds();
    for (size_t i = 1; i < devices; ++i) {
        Device& d = *all[i];
        bool ok = false;
        if (ready[i] && d.Ok("type ipInput " + relayAddress) && d.Ok("tap buttonJoinHost")) {
            // "Client" once in; "Offline" when the host refused (a full lobby) or the join timed out.
            for (int poll = 0; poll < 120; ++poll) {
                std::string status = d.Send("text statusInfo");
                if (status == "ok Client") ok = true;
                if (status == "ok Client" || status == "ok Offline" || status.empty()) break;
                d.Send("wait 0.1");
            }
        }
        in[i] = ok;
        ok ? ++joined : ++refused;
    }
    double joinSeconds = Seconds() - joinStart;
    size_t expectRows = joined;
    UntilRows(host, expectRows);

    // Every joined device must list every row.
    std::vector<bool> seesAll(devices, false);
    Together(devices, [&](size_t i) {
        if (!in[i]) return;
        seesAll[i] = UntilRows(*all[i], expectRows) && ListsEveryRow(*all[i], expectRows);
    });
    size_t seeing = size_t(std::count(seesAll.begin(), seesAll.end(), true));

    // Idle: nobody touches anything; the devices run their frames in real time.
    usleep(1000000);
    Relay::Snapshot before = relay.Take();
    uint64_t loBefore = LoopbackTxBytes();
    double t0 = Seconds();
    usleep(useconds_t(idleSeconds * 1e6));
    Relay::Snapshot after = relay.Take();
    uint64_t loAfter = LoopbackTxBytes();
    double span = Seconds() - t0;

    auto rate = [span](uint64_t a, uint64_t b) { return double(b - a) / span; };
    double upB = rate(before.toHost.bytes, after.toHost.bytes),
           upD = rate(before.toHost.datagrams, after.toHost.datagrams);
    double downB = rate(before.toClients.bytes, after.toClients.bytes),
           downD = rate(before.toClients.datagrams, after.toClients.datagrams);
    double beaconB = rate(before.beacons.bytes, after.beacons.bytes),
           beaconD = rate(before.beacons.datagrams, after.beacons.datagrams);

    // Responsiveness: every device answers one driver command, all at once, per round.
    std::vector<double> latencies;
    std::vector<std::vector<double>> perDevice(devices);
    size_t lost = 0;
    std::mutex lock;
    for (int round = 0; round < kResponseRounds; ++round) {
        Together(devices, [&](size_t i) {
            double s = Seconds();
            std::string answer = all[i]->Send("scene", 5);
            double ms = (Seconds() - s) * 1000;
            std::lock_guard<std::mutex> g(lock);
            if (answer.rfind("ok", 0) != 0)
                ++lost;
            else
                perDevice[i].push_back(ms);
        });
    }
    double worstMedian = 0;
    for (auto& v : perDevice) {
        latencies.insert(latencies.end(), v.begin(), v.end());
        worstMedian = std::max(worstMedian, Percentile(v, 0.5));
    }

    // Reach: the host changes the win score; how long until every joined client shows it.
    std::vector<double> reach;
    size_t missed = 0;
    for (int round = 0; round < kReachRounds; ++round) {
        std::string value = std::to_string(11 + round);
        // Spread the changes over the send interval rather than landing in step with it.
        usleep(useconds_t((round * 37) % 100) * 1000);
        if (!host.Ok("type inputMaxScore " + value)) {
            ++missed;
            continue;
        }
        double s = Seconds();
        Together(devices, [&](size_t i) {
            if (i == 0 || !in[i]) return;
            bool ok = all[i]->Ok("until text inputMaxScore " + value + " 2");
            double ms = (Seconds() - s) * 1000;
            std::lock_guard<std::mutex> g(lock);
            ok ? reach.push_back(ms) : void(++missed);
        });
    }

    // LOBBY_BENCH_SCREENSHOTS=DIR keeps pictures of the full lobby and of the ranking in the match.
    const char* shots = std::getenv("LOBBY_BENCH_SCREENSHOTS");
    auto shoot = [&](Device& d, const std::string& what) {
        if (shots)
            d.Send("screenshot " + std::string(shots) + "/classroom-" + what + "-" + std::to_string(devices) + ".png");
    };
    shoot(host, "lobby-host");
    shoot(*all[devices - 1], "lobby-client");

    // A match: everyone ready, then the host answers right once a second while the relay counts.
    Together(devices, [&](size_t i) {
        if (!in[i]) return;
        Device& d = *all[i];
        // Each device's own row is on the page its list opens at.
        std::string own = d.Send("state userName");
        for (size_t r = 0; r < expectRows; ++r)
            if (d.Send("text playerRow" + std::to_string(r) + "/nameInput") == own) {
                d.Ok("tap playerRow" + std::to_string(r) + "/readyButton");
                break;
            }
    });
    bool playing = host.Ok("until scene MultiPlayScene 20") && host.Ok("until hidden panelCountdown 10");
    Relay::Snapshot matchBefore = relay.Take();
    uint64_t hostCpuBefore = CpuTicks(host.Pid());
    double m0 = Seconds();
    int hostAnswers = 0;
    while (playing && Seconds() - m0 < idleSeconds) {
        std::istringstream answer(host.Send("answer"));
        std::string ok, text;
        int option = -1;
        answer >> ok >> text >> option;
        if (option >= 0 && host.Ok(std::string("tap button") + "ABCD"[option % 4])) ++hostAnswers;
        usleep(useconds_t(kMatchAnswerEvery * 1e6));
    }
    Relay::Snapshot matchAfter = relay.Take();
    shoot(host, "ranking-host");
    shoot(*all[devices - 1], "ranking-client");

    // A rejoin: the last device's network goes silent past the host's time-out, then comes back;
    // timed from the moment it is heard again to an open question on its screen.
    double rejoinMs = -1, noticedMs = -1;
    Device& dropped = *all[devices - 1];
    if (playing && devices > 1) {
        kill(dropped.Pid(), SIGSTOP);
        usleep(kSilenceSeconds * 1000000);
        kill(dropped.Pid(), SIGCONT);
        double back = Seconds();
        for (int poll = 0; poll < 4000 && Seconds() - back < 20; ++poll) {
            std::string status = dropped.Send("text statusInfo");
            if (noticedMs < 0 && status == "ok Connecting...") noticedMs = (Seconds() - back) * 1000;
            const std::string open = dropped.Send("answer"); // a client is not told the answer: "err hidden"
            if (noticedMs >= 0 && status == "ok Client" && (open == "err hidden" || open.rfind("ok ", 0) == 0) &&
                dropped.Send("visible panelCountdown") == "ok false") {
                rejoinMs = (Seconds() - back) * 1000 - noticedMs;
                break;
            }
            usleep(2000);
        }
    }
    double matchSpan = Seconds() - m0;
    double hostCpu = double(CpuTicks(host.Pid()) - hostCpuBefore) / double(sysconf(_SC_CLK_TCK)) / matchSpan;
    auto matchRate = [matchSpan](uint64_t a, uint64_t b) { return double(b - a) / matchSpan; };

    std::printf(
        "%2zu devices: joined %zu, refused %zu (joins took %.1f s); %zu of %zu in the lobby list all %zu rows\n",
        devices, joined, refused, joinSeconds, seeing, joined, expectRows);
    std::printf("   idle %.1f s  host->clients %8.0f B/s (%5.1f datagrams/s, %8.0f B/s with UDP/IP headers)\n", span,
                downB, downD, downB + downD * kUdpIpHeader);
    std::printf("               clients->host %8.0f B/s (%5.1f datagrams/s, %8.0f B/s with UDP/IP headers)\n", upB, upD,
                upB + upD * kUdpIpHeader);
    std::printf(
        "               beacons       %8.0f B/s (%5.1f datagrams/s);  lo tx_bytes %8.0f B/s (everything on lo)\n",
        beaconB, beaconD, double(loAfter - loBefore) / span);
    std::printf("   `scene` on all %zu at once, %d rounds: median %.1f ms, p95 %.1f ms, max %.1f ms, "
                "worst device median %.1f ms, unanswered %zu\n",
                devices, kResponseRounds, Percentile(latencies, 0.5), Percentile(latencies, 0.95),
                Percentile(latencies, 1.0), worstMedian, lost);
    std::printf("   host's win-score change seen by every client, %d rounds: median %.1f ms, p95 %.1f ms, max %.1f ms, "
                "missed %zu\n",
                kReachRounds, Percentile(reach, 0.5), Percentile(reach, 0.95), Percentile(reach, 1.0), missed);
    if (playing)
        std::printf("   match %.1f s, %d right answers by the host: host->clients %8.0f B/s (%6.0f B/s per client), "
                    "clients->host %8.0f B/s; host CPU %.1f%% of a core (%.2f%% per device)\n",
                    matchSpan, hostAnswers, matchRate(matchBefore.toClients.bytes, matchAfter.toClients.bytes),
                    matchRate(matchBefore.toClients.bytes, matchAfter.toClients.bytes) / double(joined - 1),
                    matchRate(matchBefore.toHost.bytes, matchAfter.toHost.bytes), hostCpu * 100,
                    hostCpu * 100 / double(joined));
    else
        std::printf("   the match did not start\n");
    if (rejoinMs >= 0)
        std::printf("   rejoin after %u s of silence: the device noticed the loss %.0f ms after it was heard again, "
                    "and played again %.0f ms after that\n",
                    kSilenceSeconds, noticedMs, rejoinMs);
    else if (playing)
        std::printf("   rejoin after %u s of silence: not back within 20 s\n", kSilenceSeconds);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    std::string binary = argc > 1 ? argv[1] : KALOVA_BINARY;
    double idle = argc > 2 ? std::atof(argv[2]) : 10;
    idle = std::clamp(idle, 1.0, 120.0);
    std::vector<size_t> sizes;
    for (int i = 3; i < argc; ++i) sizes.push_back(size_t(std::clamp(std::atoi(argv[i]), 1, 40)));
    if (sizes.empty()) sizes = {2, 4, 6, 8, 12, 16};
    std::printf("lobby traffic and capacity: %s, idle window %.0f s, host on its block's first address, clients "
                "through a counting relay on the block's .90\n",
                binary.c_str(), idle);
    for (size_t n : sizes) RunLobby(binary, n, idle);
    return 0;
}

// Round trip of a command and the client call it causes, between two
// processes on loopback, beside a bare ENet ping-pong of the same size in the
// same run. Prints figures; never fails for being slow.
//
//   NetRoundTrip [ROUNDS=2000]
//
// Both sides use an address of a loopback block no other run holds.
// The parent is the server, a forked child the client. Both poll without
// sleeping, as a game frame would at its busiest, so the figures are the
// layer's cost on top of the transport's.
#include "net/EnetTransport.h"
#include "net/LobbyPlayerBase.h"
#include "net/NetBehaviour.h"
#include "net/NetObject.h"
#include "net/Session.h"
#include "tests/e2e/LoopbackNetwork.h"

#include <enet/enet.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both processes build the same class description from these ids, so an id sent by one side names
// the same handler on the other. Each handler needs its own id.
constexpr uint32_t kCmdPing = 0x50494E47;
constexpr uint32_t kRpcPong = 0x504F4E47;
// Each side starts its own count when its function begins, so a peer that dies or stays silent
// ends the wait instead of hanging the bench.
constexpr double kLimitSeconds = 60;

// The steady clock does not jump when the system time is set. Its zero point means nothing, so use
// only differences between two readings.
double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A lobby player that answers each ping command with a pong client call.
class Echo : public net::LobbyPlayerBase {
public:
    // Counts up without a reset: the client notes the value before a ping and waits for it to
    // change.
    int pongs = 0;
    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe() {
        // Built on the first call and then shared, so the template registration and Class() refer
        // to one and the same description.
        static const net::NetClass c = net::ClassBuilder<Echo>("Echo")
                                           .Command(kCmdPing, "CmdPing", net::OwnerRule::ObjectOwner, &Echo::PingBody)
                                           .ClientCall(kRpcPong, "RpcPong", &Echo::PongBody)
                                           .Build();
        return c;
    }
    // The round runs Ping on the client, PingBody on the server, then PongBody back on the client.
    // PongBody ignores the number, so pongs can be matched to pings only while a single ping is in
    // flight.
    void Ping(int32_t n) { SendCommand(kCmdPing, n); }
    void PingBody(int32_t n) { SendClientCall(kRpcPong, n); }
    void PongBody(int32_t) { ++pongs; }
};

// The session gets the address of `object` and later names it by that address, so an EchoThing
// must not move once made. That is why each one is held through a unique_ptr, which lets the
// vector grow without moving it.
struct EchoThing {
    net::NetObject object;
    Echo echo;
    EchoThing() { object.Add(echo); }
};

struct Device {
    net::Session session;
    std::vector<std::unique_ptr<EchoThing>> things;
    // The callbacks below capture `this`, so a Device has to stay where it was constructed for as
    // long as its session can call them.
    explicit Device(net::SessionSettings s) : session(std::move(s)) {
        session.RegisterTemplate(
            "Echo", {&Echo::Describe()},
            [this] {
                things.push_back(std::make_unique<EchoThing>());
                return &things.back()->object;
            },
            true);
        // Finds the owner by the object's address and frees it with its echo. On the server this
        // empties `things`, which is the sign LayerServer ends on.
        session.events.destroyObject = [this](net::NetObject& o) {
            things.erase(std::remove_if(things.begin(), things.end(), [&](auto& t) { return &t->object == &o; }),
                         things.end());
        };
        // No real scene is loaded here. The device just reports the name that Settings() gives as
        // the lobby scene, so the two strings must agree.
        session.NotifySceneLoaded("Lobby");
    }
    // Null until an object this side has authority over has been created, so LayerClient polls it
    // after connecting.
    Echo* Own() {
        for (auto& t : things)
            if (t->object.HasAuthority()) return &t->echo;
        return nullptr;
    }
};

net::SessionSettings Settings() {
    net::SessionSettings s;
    s.lobby.lobbyScene = "Lobby";
    s.lobby.playScene = "Play";
    s.lobby.maxPlayers = 2;
    // Must be the name the Device constructor registers its template under.
    s.lobby.lobbyPlayerTemplate = "Echo";
    return s;
}

// Takes its own copy because the percentiles need the samples sorted.
void Report(const char* what, std::vector<double> us) {
    if (us.empty()) {
        std::printf("%-34s no samples\n", what);
        return;
    }
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double v : us) sum += v;
    // The index is q times the count, rounded down: of 10 samples the median is index 5, the sixth
    // smallest, and p99 is index 9, the largest. The clamp keeps q = 1 inside the array.
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<size_t>(q * us.size()))]; };
    std::printf("%-34s n=%zu  median %.1f us  mean %.1f us  p99 %.1f us  min %.1f us\n", what, us.size(), at(0.5),
                sum / us.size(), at(0.99), us.front());
}

// ---------------------------------------------------------------- the layer

void LayerServer(const std::string& host, uint16_t port) {
    Device server(Settings());
    std::string error;
    auto listener = net::EnetTransport::Listen(host, port, 3, error);
    if (!listener) {
        std::fprintf(stderr, "listen: %s\n", error.c_str());
        std::exit(1);
    }
    server.session.StartServer(std::move(listener));
    // Two waits are needed because `things` starts empty: the first lasts until the client's
    // player appears, the second until it is gone. With the second alone the server would quit
    // before anyone joined.
    double end = Seconds() + kLimitSeconds;
    // The client reports its figures through a pipe; the server only serves.
    while (Seconds() < end && server.things.size() < 1) server.session.Update(Seconds());
    while (Seconds() < end && !server.things.empty()) server.session.Update(Seconds());
}

std::vector<double> LayerClient(const std::string& host, uint16_t port, int rounds) {
    Device client(Settings());
    std::string error;
    auto link = net::EnetTransport::Connect(host, port, error);
    if (!link) {
        std::fprintf(stderr, "connect: %s\n", error.c_str());
        std::exit(1);
    }
    client.session.StartClient(std::move(link));
    double end = Seconds() + kLimitSeconds;
    while (Seconds() < end && !client.Own()) client.session.Update(Seconds());
    std::vector<double> us;
    // Points into the client's `things`, so it is good only while that entry lives.
    Echo* echo = client.Own();
    if (!echo) return us;
    for (int i = 0; i < rounds && Seconds() < end; ++i) {
        int before = echo->pongs;
        // The clock starts before the command is built, so the layer's own packing counts in the
        // sample.
        double start = Seconds();
        echo->Ping(i);
        client.session.Update(Seconds()); // the command leaves with this frame's flush
        while (echo->pongs == before && Seconds() < end) client.session.Update(Seconds());
        us.push_back((Seconds() - start) * 1e6);
    }
    // Leaving comes before the samples are handed back, since the server keeps serving until this
    // player is gone.
    client.session.StopClient();
    return us;
}

// ---------------------------------------------------------------- bare ENet

void BareServer(const std::string& ip, uint16_t port) {
    ENetAddress address{};
    enet_address_set_host_ip(&address, ip.c_str());
    address.port = port;
    ENetHost* host = enet_host_create(&address, 2, 1, 0, 0);
    if (!host) std::exit(1);
    double end = Seconds() + kLimitSeconds;
    bool done = false;
    while (!done && Seconds() < end) {
        ENetEvent e;
        // A timeout of 0 makes the call return at once, and the inner loop drains what has already
        // arrived before the deadline is looked at again.
        while (enet_host_service(host, &e, 0) > 0) {
            if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                // ENet copies the bytes into the new packet, so the received one can be destroyed
                // right after the send is queued.
                ENetPacket* back = enet_packet_create(e.packet->data, e.packet->dataLength, ENET_PACKET_FLAG_RELIABLE);
                enet_peer_send(e.peer, 0, back);
                enet_packet_destroy(e.packet);
                // Sends the echo now rather than at the next service call, which keeps queueing
                // out of the figure.
                enet_host_flush(host);
            } else if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
                done = true;
            }
        }
    }
    enet_host_destroy(host);
}

std::vector<double> BareClient(const std::string& ip, uint16_t port, int rounds, size_t bytes) {
    ENetHost* host = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, ip.c_str());
    address.port = port;
    // This only begins the handshake; the connection is usable once the service loop below reports
    // the connect event.
    ENetPeer* peer = enet_host_connect(host, &address, 1, 0);
    double end = Seconds() + kLimitSeconds;
    bool connected = false;
    ENetEvent e;
    while (!connected && Seconds() < end)
        while (enet_host_service(host, &e, 0) > 0)
            if (e.type == ENET_EVENT_TYPE_CONNECT) connected = true;
    std::vector<double> us;
    std::vector<uint8_t> payload(bytes, 0x2A);
    for (int i = 0; i < rounds && connected && Seconds() < end; ++i) {
        double start = Seconds();
        // A packet that was sent belongs to ENet, which frees it; a received one belongs to the
        // caller and is destroyed below.
        enet_peer_send(peer, 0, enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(host);
        bool back = false;
        while (!back && Seconds() < end)
            while (enet_host_service(host, &e, 0) > 0)
                if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    back = true;
                    enet_packet_destroy(e.packet);
                }
        us.push_back((Seconds() - start) * 1e6);
    }
    enet_peer_disconnect(peer, 0);
    // The disconnect is only queued above, so the host has to be serviced for it to go out and be
    // acknowledged. Fifty calls of at most 1 ms each give it up to about 50 ms; the server ends
    // its loop on that event.
    for (int i = 0; i < 50; ++i) enet_host_service(host, &e, 1);
    enet_host_destroy(host);
    return us;
}

// Runs the server side here and the client side in a child; the child sends its samples back.
template <class ServerFn, class ClientFn>
std::vector<double> TwoProcesses(ServerFn serve, ClientFn measure) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        usleep(100 * 1000); // let the server bind first
        std::vector<double> us = measure();
        // The count goes first so the parent knows how much to read. Raw memory is enough because
        // both ends are the same program.
        size_t n = us.size();
        if (write(fds[1], &n, sizeof n) != sizeof n) _exit(1);
        if (n && write(fds[1], us.data(), n * sizeof(double)) != static_cast<ssize_t>(n * sizeof(double))) _exit(1);
        // _exit skips the exit handlers and the stdio flush, so text still buffered from before
        // the fork is not printed a second time by the child.
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early shows up as end of
    // file instead of a read that waits forever.
    close(fds[1]);
    // Reading only after serving cannot deadlock: the child has finished measuring before it
    // writes, so a full pipe holds up nothing the server waits for.
    serve();
    size_t n = 0;
    std::vector<double> us;
    if (read(fds[0], &n, sizeof n) == sizeof n && n < 10'000'000) {
        us.resize(n);
        size_t got = 0;
        // A pipe may hand over fewer bytes than asked for, so the reads go on from where the last
        // one stopped.
        while (got < n * sizeof(double)) {
            ssize_t r = read(fds[0], reinterpret_cast<char*>(us.data()) + got, n * sizeof(double) - got);
            if (r <= 0) break;
            got += static_cast<size_t>(r);
        }
    }
    // Closed before the wait, so a child still writing gets an error or signal rather than
    // blocking while the parent waits for it.
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return us;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    kalova::testing::LoopbackNetwork net;
    if (!net.Ok()) {
        std::fprintf(stderr, "no free loopback block\n");
        return 1;
    }
    // The block's addresses are this run's alone, so the port after the game port is free too.
    const std::string host = net.Address(0);
    uint16_t port = net.GamePort();
    // Done before either fork, so the children inherit an initialised library.
    enet_initialize();
    std::printf("round trips on %s between two processes, %d rounds each\n", host.c_str(), rounds);
    auto bare = TwoProcesses([&] { BareServer(host, port); }, [&] { return BareClient(host, port, rounds, 10); });
    Report("bare ENet ping-pong (10 bytes)", bare);
    // Runs after the bare test has ended and its child is reaped, so the two measurements do not
    // compete for the processor.
    auto layer = TwoProcesses([&] { LayerServer(host, static_cast<uint16_t>(port + 1)); },
                              [&] { return LayerClient(host, static_cast<uint16_t>(port + 1), rounds); });
    Report("command -> client call (layer)", layer);
    enet_deinitialize();
    return 0;
}

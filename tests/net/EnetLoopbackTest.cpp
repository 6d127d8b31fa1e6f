// The layer over real ENet on 127.0.0.1: a host and two clients connect,
// send a command and hear a client call, one is kicked, and a client aimed
// at a port where nobody listens gives up. Every wait is bounded.
#include "TestWorld.h"

#include "net/EnetTransport.h"

#include <gtest/gtest.h>

#include <enet/enet.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace {

using namespace nettest;

// Reads the steady clock, so a change of the system time can't shorten or stretch a wait. RunUntil
// takes both its deadline and the time it gives the sessions from here.
double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Runs the devices in real time until the condition holds or the time is up.
bool RunUntil(const std::vector<Device*>& devices, const std::function<bool()>& done, double limit = 5) {
    double end = Seconds() + limit;
    while (Seconds() < end) {
        // Every session updates before the first device ends its frame, so the devices advance in
        // step, and the condition is judged after the whole pass.
        for (Device* d : devices) d->session.Update(Seconds());
        for (Device* d : devices) d->EndFrame();
        if (done()) return true;
        // Yields for about a millisecond so that the wait does not spin on the processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A failure is recorded with EXPECT because ASSERT returns without a value and can't be used in a
// function that returns one. A null transport is therefore still handed to the caller.
std::unique_ptr<net::Transport> Connect(uint16_t port) {
    std::string error;
    auto t = net::EnetTransport::Connect("127.0.0.1", port, error);
    EXPECT_TRUE(t) << error;
    return t;
}

TEST(EnetLoopback, HostAndTwoClientsPlayCommandsCallsAndAKick) {
    Device host, a, b;
    std::string error;
    // Port 0 lets the system pick a free port, so runs side by side do not collide. The number is
    // read back below, before the listener is moved into the session.
    auto listener = net::EnetTransport::Listen("127.0.0.1", 0, 5, error);
    ASSERT_TRUE(listener) << error;
    uint16_t port = listener->Port();
    ASSERT_NE(port, 0);
    host.Load(kLobbyScene);
    host.session.StartHost(std::move(listener));
    for (Device* d : {&a, &b}) {
        d->Load(kLobbyScene);
        d->session.StartClient(Connect(port));
    }
    std::vector<Device*> all{&host, &a, &b};
    ASSERT_TRUE(RunUntil(all, [&] { return a.Rows().size() == 3 && b.Rows().size() == 3 && host.Rows().size() == 3; }));

    a.OwnRow()->SendRename("Ann");
    // Searches the host's copies, so a match proves that the rename reached the server. The cast
    // gives both returns of the lambda the same type.
    auto hostSees = [&](const std::string& n) {
        for (LobbyRow* r : host.Rows())
            if (r->name.Get() == n) return r;
        return static_cast<LobbyRow*>(nullptr);
    };
    ASSERT_TRUE(RunUntil(all, [&] { return hostSees("Ann") != nullptr; }));

    hostSees("Ann")->SendCountdown(4);
    auto heard = [](Device& d) {
        for (LobbyRow* r : d.Rows())
            if (!r->events.empty() && r->events.back() == "countdown 4") return true;
        return false;
    };
    ASSERT_TRUE(RunUntil(all, [&] { return heard(a) && heard(b) && heard(host); }));

    bool kicked = false;
    // The kicked device closes the connection itself when the message arrives; the host does not
    // call ServerDisconnect here. Three rows then become two on the host and on b because a has
    // left.
    a.session.OnClientMessage<net::EmptyMessage>(48, [&](const net::EmptyMessage&) {
        kicked = true;
        a.session.StopClient();
    });
    net::ConnectionId aId = hostSees("Ann")->Object()->Owner();
    ASSERT_TRUE(host.session.ServerSend(aId, 48));
    ASSERT_TRUE(RunUntil(all, [&] { return kicked && host.Rows().size() == 2 && b.Rows().size() == 2; }));
    EXPECT_EQ(a.log.back(), "disconnected");
    EXPECT_TRUE(b.session.IsClientActive());
}

TEST(EnetLoopback, AClientAimedWhereNobodyListensReportsATimeOut) {
    uint16_t port = 0;
    {
        // Asking for port 0 yields a number that was free a moment ago, where a fixed one might be
        // held by another program.
        std::string error;
        auto probe = net::EnetTransport::Listen("127.0.0.1", 0, 1, error);
        ASSERT_TRUE(probe) << error;
        port = probe->Port();
    } // closed again: nobody listens there now
    net::SessionSettings settings = Device::LobbySessionSettings();
    // One second is well under the three that RunUntil allows below, so the session's own time-out
    // ends the wait and not the limit of the test.
    settings.connectTimeout = 1.0;
    Device lonely(settings);
    lonely.Load(kLobbyScene);
    lonely.session.StartClient(Connect(port));
    ASSERT_TRUE(RunUntil(
        {&lonely}, [&] { return !lonely.errors.empty(); }, 3));
    EXPECT_EQ(lonely.errors[0].error, net::ClientError::TimedOut);
    EXPECT_FALSE(lonely.session.IsClientConnecting());
}

TEST(EnetLoopback, AFloodOfRandomDatagramsLeavesTheLobbyOpen) {
    Device host;
    std::string error;
    auto listener = net::EnetTransport::Listen("127.0.0.1", 0, 5, error);
    ASSERT_TRUE(listener) << error;
    uint16_t port = listener->Port();
    host.Load(kLobbyScene);
    host.session.StartHost(std::move(listener));

    ENetSocket junk = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ASSERT_NE(junk, ENET_SOCKET_NULL);
    ENetAddress to{};
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = port;
    // The fixed seed repeats the same datagrams in each run.
    std::mt19937 random(5);
    std::vector<uint8_t> bytes(1400);
    for (int i = 0; i < 3000; ++i) {
        for (auto& b : bytes) b = static_cast<uint8_t>(random());
        // The length runs from 1 to 1400: a remainder of 0 gives 1 byte, 1399 gives all 1400. The
        // datagram is never empty and never reads past the buffer.
        ENetBuffer buffer{bytes.data(), 1 + random() % bytes.size()};
        enet_socket_send(junk, &to, &buffer, 1);
        // The host updates while the flood is being sent, at i = 0, 100 and so on up to 2900, 30
        // times in all.
        if (i % 100 == 0) host.session.Update(Seconds());
    }
    enet_socket_destroy(junk);

    Device player;
    player.Load(kLobbyScene);
    player.session.StartClient(Connect(port));
    EXPECT_TRUE(RunUntil(
        {&host, &player}, [&] { return player.Rows().size() == 2; }, 5));
}

// Peers that open an ENet connection and never say hello, as a stalled or
// hostile device would, wait out their join time without taking the seat of a
// real device; past the joining limit the oldest of them is closed.
TEST(EnetLoopback, ConnectionsThatNeverSayHelloLeaveRoomForARealDevice) {
    for (int halfOpen : {20, 60}) {
        SCOPED_TRACE(std::to_string(halfOpen) + " half-open connections");
        net::SessionSettings settings = Device::LobbySessionSettings();
        settings.lobby.maxPlayers = 2;
        settings.joinTimeout = 30; // they stay for the whole test unless something closes them
        Device host(settings);
        std::string error;
        auto listener = net::EnetTransport::Listen("127.0.0.1", 0,
                                                   net::ListenerPeerSlots(settings.lobby.maxPlayers, settings), error);
        ASSERT_TRUE(listener) << error;
        uint16_t port = listener->Port();
        host.Load(kLobbyScene);
        host.session.StartHost(std::move(listener));

        ENetAddress to{};
        enet_address_set_host_ip(&to, "127.0.0.1");
        to.port = port;
        std::vector<ENetHost*> silent;
        for (int i = 0; i < halfOpen; ++i) {
            // No address and one peer make a host that can only connect out. Each has a socket of
            // its own, so the listener sees separate peers.
            ENetHost* h = enet_host_create(nullptr, 1, 1, 0, 0);
            ASSERT_NE(h, nullptr);
            // This only queues the connect; the handshake moves on when enet_host_service runs for
            // this host and for the listener.
            enet_host_connect(h, &to, 1, 0);
            silent.push_back(h);
        }
        // A wait of 0 returns at once when nothing is pending. Received packets belong to the
        // caller and must be destroyed here.
        auto serviceSilent = [&] {
            ENetEvent e;
            for (ENetHost* h : silent)
                while (enet_host_service(h, &e, 0) > 0)
                    if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
        };
        int connected = 0;
        RunUntil(
            {&host},
            [&] {
                serviceSilent();
                connected = 0;
                // Counted afresh in each pass, because a peer that was connected may have been
                // closed since.
                for (ENetHost* h : silent) connected += h->peers[0].state == ENET_PEER_STATE_CONNECTED;
                // With 20 peers all of them must be connected at once; with 60 it is enough that
                // 20 are.
                return connected >= 20;
            },
            3);
        EXPECT_GE(connected, 20) << "the silent peers should be connected at the ENet level";

        Device player(settings);
        player.Load(kLobbyScene);
        player.session.StartClient(Connect(port));
        EXPECT_TRUE(RunUntil(
            {&host, &player},
            [&] {
                // The silent peers are still serviced while the player joins, so ENet keeps them
                // alive and they go on competing for room.
                serviceSilent();
                return player.Rows().size() == 2;
            },
            5));
        EXPECT_TRUE(player.errors.empty());
        for (ENetHost* h : silent) enet_host_destroy(h);
    }
}

} // namespace

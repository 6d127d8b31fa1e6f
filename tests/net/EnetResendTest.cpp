// A reliable packet lost on its way goes again as soon as ENet's resend time
// comes, though nothing else wakes the game's loop: the device's loop runs as
// a player's does (sleeping until something is due), against a host on a
// thread of its own that echoes what it hears and loses one datagram on
// purpose. Every wait is bounded.
#include "net/EnetTransport.h"

#include <gtest/gtest.h>

#include <enet/enet.h>

#include <atomic>
#include <thread>

#include "engine/GameLoop.h"
#include "engine/Time.h"

namespace {

constexpr size_t kPacketBytes = 200;

// A plain ENet host on 127.0.0.1 that sends back every packet it receives, pings seldom, and drops
// the next datagram carrying a packet once asked to (acknowledgements alone are far smaller).
class EchoHost {
public:
    EchoHost() {
        enet_initialize();
        ENetAddress at{};
        enet_address_set_host_ip(&at, "127.0.0.1");
        host_ = enet_host_create(&at, 1, 1, 0, 0);
        running_ = this; // ENet's hook carries no pointer of ours
        host_->intercept = [](ENetHost* host, ENetEvent*) {
            if (host->receivedDataLength < kPacketBytes || !running_->dropNext_.exchange(false)) return 0;
            ++running_->dropped_;
            return 1; // as if it never came
        };
        thread_ = std::thread([this] {
            while (!stop_) {
                ENetEvent e;
                if (enet_host_service(host_, &e, 5) <= 0) continue;
                // Its keep-alive pings would wake the device's loop, and resend the lost packet with them.
                if (e.type == ENET_EVENT_TYPE_CONNECT) enet_peer_ping_interval(e.peer, 30000);
                if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
                ++received_;
                enet_peer_send(e.peer, 0, enet_packet_create(e.packet->data, e.packet->dataLength,
                                                             ENET_PACKET_FLAG_RELIABLE));
                enet_packet_destroy(e.packet);
            }
        });
    }
    ~EchoHost() {
        stop_ = true;
        thread_.join();
        enet_host_destroy(host_);
        enet_deinitialize();
    }
    uint16_t Port() const { return host_->address.port; }
    void DropNextPacket() { dropNext_ = true; }
    int Received() const { return received_; }
    int Dropped() const { return dropped_; }

private:
    static inline EchoHost* running_ = nullptr;
    ENetHost* host_ = nullptr;
    std::atomic<bool> stop_{false}, dropNext_{false};
    std::atomic<int> received_{0}, dropped_{0};
    std::thread thread_;
};

TEST(EnetResend, APacketLostOnceReachesTheHostBeforeAnythingElseWouldWakeTheLoop) {
    engine::GameLoop::Reset();
    EchoHost host;
    std::string error;
    auto device = net::EnetTransport::Connect("127.0.0.1", host.Port(), error);
    ASSERT_TRUE(device) << error;
    bool connected = false;
    int echoes = 0;
    // The device's end is serviced at the start of each frame, as the game's session does.
    const int poller = engine::GameLoop::AddPoller([&] {
        std::vector<net::TransportEvent> events;
        device->Service(0, events);
        for (auto& e : events) {
            connected = connected || e.kind == net::TransportEventKind::Connected;
            echoes += e.kind == net::TransportEventKind::Received;
        }
        device->Flush();
    });
    auto runUntil = [](const std::function<bool()>& done, double seconds) {
        return engine::GameLoop::Run({done, seconds, {}});
    };
    ASSERT_TRUE(runUntil([&] { return connected; }, 5));
    // Traffic both ways first, so ENet's round-trip estimate is the link's rather than its first guess.
    const std::vector<uint8_t> packet(kPacketBytes + 16, 7);
    for (int i = 1; i <= 40; ++i) {
        ASSERT_TRUE(device->Send(1, packet));
        ASSERT_TRUE(runUntil([&] { return echoes == i; }, 5)) << "echo " << i;
    }

    // A still screen: once a fixed step has shown nothing, the loop stops waking for the steps.
    const long steps = engine::Time::fixedStepCount;
    ASSERT_TRUE(runUntil([&] { return engine::Time::fixedStepCount > steps + 1; }, 5));

    host.DropNextPacket();
    ASSERT_TRUE(device->Send(1, packet));
    // Nothing else is due and nothing more comes in: the loop would sleep until its idle wake.
    EXPECT_TRUE(runUntil([&] { return host.Received() == 41; }, engine::GameLoop::kIdleWake / 2));
    EXPECT_EQ(host.Dropped(), 1);
    engine::GameLoop::RemovePoller(poller);
}

} // namespace

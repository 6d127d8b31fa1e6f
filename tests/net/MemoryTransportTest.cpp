// The in-memory network the layer's tests run on: delay, loss as resends,
// order, and the ways a link ends.
#include "net/MemoryTransport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using net::TransportEvent;
using net::TransportEventKind;

// One end of a link and the record of what it reported. Events pile up in seen across calls, so a
// test can run many ticks and then count the total.
struct End {
    std::unique_ptr<net::Transport> t;
    net::PeerId peer = 0;
    std::vector<TransportEvent> seen;
    void Service(double now) {
        std::vector<TransportEvent> events;
        t->Service(now, events);
        for (auto& e : events) {
            // The peer id arrives with the Connected event, so peer stays 0 until then and a test
            // has to connect before it sends.
            if (e.kind == TransportEventKind::Connected) peer = e.peer;
            seen.push_back(std::move(e));
        }
    }
    int Count(TransportEventKind kind) const {
        return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](auto& e) { return e.kind == kind; }));
    }
    // Searches from the back and gives null when no such event was seen. The pointer goes into
    // seen, so a later Service that appends events can leave it dangling.
    const TransportEvent* Last(TransportEventKind kind) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }
};

struct Pair : ::testing::Test {
    net::MemoryNetwork net{7};
    End server, client;
    double now = 0;
    void Step(double until, double dt = 0.01) {
        // Repeated additions of 0.01 can land a hair under the target. The slack of 1e-9 counts
        // that as arrived, where a bare comparison would run one tick too many.
        while (now < until - 1e-9) {
            now += dt;
            server.Service(now);
            client.Service(now);
        }
    }
    void Connect() {
        server.t = net.Listen("s", 2);
        client.t = net.Connect("s");
        Step(now + 1);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_EQ(client.Count(TransportEventKind::Connected), 1);
    }
};

TEST_F(Pair, APacketArrivesAfterTheDelayAndNotBefore) {
    net.SetDelay(0.2);
    Connect();
    uint8_t byte = 42;
    ASSERT_TRUE(client.t->Send(client.peer, {&byte, 1}));
    // 0.15 s falls short of the 0.2 s delay; the next 0.1 s brings the total to 0.25 s, past it.
    Step(now + 0.15);
    EXPECT_EQ(server.Count(TransportEventKind::Received), 0);
    Step(now + 0.1);
    ASSERT_EQ(server.Count(TransportEventKind::Received), 1);
    EXPECT_EQ(server.Last(TransportEventKind::Received)->data, std::vector<uint8_t>{42});
}

TEST_F(Pair, LossDelaysPacketsButLosesAndReordersNone) {
    net.SetDelay(0.01);
    net.SetLoss(0.5);
    net.SetResendInterval(0.1);
    Connect();
    double sentAt = now;
    // 200 fits a uint8_t, so the counter ends the loop without wrapping and gives each packet its
    // own number.
    for (uint8_t i = 0; i < 200; ++i) ASSERT_TRUE(client.t->Send(client.peer, {&i, 1}));
    // 0.05 s covers the 0.01 s delay but not the 0.1 s resend interval, so a packet lost on its
    // first try cannot be in yet.
    Step(now + 0.05);
    int early = server.Count(TransportEventKind::Received);
    EXPECT_LT(early, 200) << "some packets needed a resend";
    Step(sentAt + 30);
    std::vector<uint8_t> order;
    for (auto& e : server.seen)
        if (e.kind == TransportEventKind::Received) order.push_back(e.data[0]);
    ASSERT_EQ(order.size(), 200u);
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
}

TEST_F(Pair, AClosedLinkIsReportedToBothEndsAfterItsPackets) {
    net.SetDelay(0.1);
    Connect();
    uint8_t byte = 1;
    ASSERT_TRUE(server.t->Send(server.peer, {&byte, 1}));
    // No Step runs between the send and this close, so the packet is still on its way when the
    // link is told to end.
    server.t->Disconnect(server.peer);
    Step(now + 0.5);
    ASSERT_EQ(client.Count(TransportEventKind::Received), 1) << "queued packets go out before the close";
    ASSERT_EQ(client.Count(TransportEventKind::Disconnected), 1);
    EXPECT_EQ(client.Last(TransportEventKind::Disconnected)->cause, net::DisconnectCause::Closed);
    EXPECT_EQ(server.Count(TransportEventKind::Disconnected), 1);
}

TEST_F(Pair, ASeveredLinkTimesOutOnBothEnds) {
    net.SetTimeout(3);
    Connect();
    net.Sever(*client.t);
    Step(now + 2.9);
    EXPECT_EQ(server.Count(TransportEventKind::Disconnected), 0);
    Step(now + 0.2);
    ASSERT_EQ(server.Count(TransportEventKind::Disconnected), 1);
    EXPECT_EQ(server.Last(TransportEventKind::Disconnected)->cause, net::DisconnectCause::TimedOut);
    EXPECT_EQ(client.Last(TransportEventKind::Disconnected)->cause, net::DisconnectCause::TimedOut);
}

TEST_F(Pair, AConnectNobodyTakesTimesOut) {
    net.SetTimeout(2);
    server.t = net.Listen("s", 1);
    End first, second;
    first.t = net.Connect("s");
    second.t = net.Connect("s"); // no slot left
    End stray;
    stray.t = net.Connect("nobody");
    // Step would call through client.t, which is empty here, so the loop services the four ends
    // itself, up to 2.5 s and so past the 2 s timeout.
    for (double t = 0; t < 2.5; t += 0.01) {
        server.Service(t);
        first.Service(t);
        second.Service(t);
        stray.Service(t);
    }
    EXPECT_EQ(first.Count(TransportEventKind::Connected), 1);
    EXPECT_EQ(second.Count(TransportEventKind::Connected), 0);
    ASSERT_EQ(second.Count(TransportEventKind::Disconnected), 1);
    EXPECT_EQ(second.Last(TransportEventKind::Disconnected)->cause, net::DisconnectCause::TimedOut);
    ASSERT_EQ(stray.Count(TransportEventKind::Disconnected), 1);
    EXPECT_EQ(server.Count(TransportEventKind::Connected), 1);
}

} // namespace

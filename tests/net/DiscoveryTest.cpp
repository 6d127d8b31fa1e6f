// Finding a host: beacons on loopback only (127.255.255.255 and 127.0.0.1),
// with bounded waits.
#include "net/Discovery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

struct Heard {
    std::string sender, data;
};

// Polls the listeners until each has heard something or the time is up.
void Listen(net::DiscoveryBroadcaster& beacon, std::vector<net::DiscoveryListener*> listeners,
            std::vector<std::vector<Heard>>& heard, double limit = 3) {
    // Starts with an empty list per listener, so beacons from an earlier call do not count.
    heard.assign(listeners.size(), {});
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        // Seconds since the start also serve as the beacon's clock, which therefore begins near 0.
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Running out of time is not reported, so callers have to check for empty lists.
        if (t > limit) return;
        beacon.Update(t);
        bool all = true;
        for (size_t i = 0; i < listeners.size(); ++i) {
            listeners[i]->Poll([&](const std::string& s, const std::string& d) { heard[i].push_back({s, d}); });
            // The lists grow over the rounds, so listeners need not hear a beacon in the same
            // round.
            all = all && !heard[i].empty();
        }
        if (all) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(Discovery, ABroadcastOnLoopbackReachesEveryListenerOfThePort) {
    net::DiscoverySettings settings;
    // Port 0 lets the system choose a free port. It is read back below so the second listener and
    // the beacon use the same one.
    settings.port = 0;
    std::string error;
    net::DiscoveryListener first, second;
    ASSERT_TRUE(first.Start(settings, error)) << error;
    settings.port = first.Port();
    ASSERT_TRUE(second.Start(settings, error)) << error; // two devices on one machine share the port

    settings.broadcastAddress = "127.255.255.255";
    // Differs from the usual loopback address, so the sender check shows that this setting was
    // really used.
    settings.sourceAddress = "127.0.0.2";
    net::DiscoveryBroadcaster beacon;
    ASSERT_TRUE(beacon.Start(settings, "Kalova lobby", error)) << error;
    std::vector<std::vector<Heard>> heard;
    Listen(beacon, {&first, &second}, heard);
    for (auto& h : heard) {
        ASSERT_FALSE(h.empty());
        EXPECT_EQ(h[0].sender, "127.0.0.2") << "the host's own address, as it broadcast from it";
        EXPECT_EQ(h[0].data, "Kalova lobby");
    }
}

TEST(Discovery, ABeaconSentStraightToALoopbackAddressIsHeard) {
    net::DiscoverySettings settings;
    settings.port = 0;
    std::string error;
    net::DiscoveryListener listener;
    ASSERT_TRUE(listener.Start(settings, error)) << error;
    settings.port = listener.Port();
    // No source address is set this time, and the beacon arrives from 127.0.0.1.
    settings.broadcastAddress = "127.0.0.1";
    net::DiscoveryBroadcaster beacon;
    ASSERT_TRUE(beacon.Start(settings, "", error)) << error;
    std::vector<std::vector<Heard>> heard;
    Listen(beacon, {&listener}, heard);
    // Stops the test here if nothing came, as the next line reads the first entry.
    ASSERT_FALSE(heard[0].empty());
    EXPECT_EQ(heard[0][0].sender, "127.0.0.1");
}

TEST(Discovery, BeaconsSendOncePerIntervalAndOnlyOursAreRead) {
    net::DiscoverySettings ours;
    auto beacon = net::EncodeBeacon(ours, "data");
    EXPECT_EQ(net::DecodeBeacon(ours, beacon), std::optional<std::string>("data"));
    net::DiscoverySettings otherKey = ours;
    // Flipping a single bit is the smallest possible change of key, and it must already make the
    // beacon unreadable.
    otherKey.key ^= 1;
    net::DiscoverySettings otherVersion = ours;
    otherVersion.version = 2;
    EXPECT_FALSE(net::DecodeBeacon(otherKey, beacon));
    EXPECT_FALSE(net::DecodeBeacon(otherVersion, beacon));
    // One byte short, as a truncated packet would be.
    std::vector<uint8_t> cut(beacon.begin(), beacon.end() - 1);
    EXPECT_FALSE(net::DecodeBeacon(ours, cut));
    EXPECT_FALSE(net::DecodeBeacon(ours, std::vector<uint8_t>{}));

    // Once a second: three beacons in 2.5 s of updates (at 0, 1 and 2 s).
    net::DiscoverySettings settings;
    settings.port = 0;
    std::string error;
    net::DiscoveryListener listener;
    ASSERT_TRUE(listener.Start(settings, error)) << error;
    settings.port = listener.Port();
    settings.broadcastAddress = "127.0.0.1";
    net::DiscoveryBroadcaster sender;
    ASSERT_TRUE(sender.Start(settings, "x", error)) << error;
    // Time is simulated here, so 2.5 seconds of updates pass without any waiting.
    for (double t = 0; t < 2.5; t += 0.1) sender.Update(t);
    int count = 0;
    // Delivery does take real time, so the wait for three beacons is capped at two seconds.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (count < 3 && std::chrono::steady_clock::now() < until) {
        listener.Poll([&](const std::string&, const std::string&) { ++count; });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The loop above stops at three, so a surplus beacon would go unnoticed without this extra
    // wait and poll.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    listener.Poll([&](const std::string&, const std::string&) { ++count; });
    EXPECT_EQ(count, 3);
}

} // namespace

#pragma once
// Finding a host on the local network: the host broadcasts a small beacon
// once a second to a settable address and port; a listener reports every
// beacon it hears with the address it came from. The beacon carries a key
// and a version, so other programs' datagrams on the port are ignored, and a
// short text the game may use.
//
// Both sides are polled from the game loop; nothing blocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace net {

struct DiscoverySettings {
    // Where beacons go; empty: the limited broadcast and every interface's directed
    // broadcast, since some networks pass only one of the two.
    std::string broadcastAddress;
    uint16_t port = 47777;
    std::string sourceAddress; // the host's own address to send from; empty: the system's choice
    double interval = 1.0;     // seconds between two beacons
    uint32_t key = 0x4B4C5641; // tells our beacons from anything else on the port
    uint32_t version = 1;
};

// The limited broadcast and the directed broadcast of every IPv4 interface that has one.
std::vector<std::string> LocalBroadcastAddresses();

// The datagram of one beacon, and its reading; nothing when the bytes are
// not a beacon of this key and version.
std::vector<uint8_t> EncodeBeacon(const DiscoverySettings& settings, const std::string& data);
std::optional<std::string> DecodeBeacon(const DiscoverySettings& settings, std::span<const uint8_t> datagram);

class DiscoveryBroadcaster {
public:
    DiscoveryBroadcaster();
    ~DiscoveryBroadcaster();
    // False, with the reason, when no socket could be opened or the address is unknown.
    [[nodiscard]] bool Start(const DiscoverySettings& settings, const std::string& data, std::string& error);
    void Stop();
    bool Running() const;
    // Sends a beacon when one is due (the first at once).
    void Update(double now);
    // The text the next beacons carry; false (and the old text kept) when it is too long.
    bool SetData(const std::string& data);

private:
    struct Socket;
    std::unique_ptr<Socket> socket_;
    DiscoverySettings settings_;
    std::vector<uint8_t> datagram_;
    double next_ = -1;
    double interval_ = 1;
};

class DiscoveryListener {
public:
    DiscoveryListener();
    ~DiscoveryListener();
    // Listens on the settings' port (0: any free port, see Port()), beside other listeners of this machine.
    [[nodiscard]] bool Start(const DiscoverySettings& settings, std::string& error);
    void Stop();
    bool Running() const;
    uint16_t Port() const;
    // Reports each beacon waiting (a bounded number per call): sender address and data.
    void Poll(const std::function<void(const std::string& sender, const std::string& data)>& heard);

private:
    struct Socket;
    std::unique_ptr<Socket> socket_;
    DiscoverySettings settings_;
};

} // namespace net

#pragma once
// Finding a lobby on the local network. A host broadcasts a beacon once a
// second from its own address, telling its room; a joining device listens and
// lists every room it hears. One device does one of the two at a time.
#include <memory>
#include <string>
#include "engine/GameObject.h"
#include "net/Discovery.h"

namespace kalova {

class RoomList;

class MyNetworkDiscovery : public engine::ComponentOf<MyNetworkDiscovery> {
public:
    MyNetworkDiscovery() = default;
    // A copy takes the settings, never the sockets.
    MyNetworkDiscovery(const MyNetworkDiscovery& other)
        : settings(other.settings), broadcastData(other.broadcastData) {}
    ~MyNetworkDiscovery() override;

    net::DiscoverySettings settings;
    std::string broadcastData = "Kalova";

    bool isServer() const; // broadcasting
    bool isClient() const; // listening
    bool running() const { return isServer() || isClient(); }

    // Takes the port and addresses of this run; `ownAddress` is where a host's beacons come from.
    void Initialize(const std::string& ownAddress);
    bool StartAsServer();
    bool StartAsClient();
    void StopBroadcast();

    // The lobby's switches between the two modes.
    void StartBroadcasting(const std::string& ownAddress);
    void ListenBroadcasting();
    void StopBroadcasting();

    // Sends a beacon when one is due, or hands on the beacons heard; once a frame.
    void Poll(double now);
    // A beacon was heard: a room's goes into the room list.
    void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data);
    // What the next beacons carry.
    void SetBroadcastData(const std::string& data);

    RoomList* rooms = nullptr;

private:
    std::unique_ptr<net::DiscoveryBroadcaster> broadcaster_;
    std::unique_ptr<net::DiscoveryListener> listener_;
};

// The address as a plain IPv4 text: every "::ffff:" (the IPv4-mapped IPv6 prefix) removed.
std::string WithoutMappedPrefix(std::string address);

} // namespace kalova

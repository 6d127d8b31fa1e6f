#pragma once
// The real transport: ENet, one channel (0), every packet reliable and in
// order. Its limits are set here rather than left at ENet's generous
// defaults, because a lobby's host port is open to anyone on the network.
#include "net/Message.h"
#include "net/SocketWaiter.h"
#include "net/Transport.h"

#include <map>
#include <memory>
#include <string>

struct _ENetHost;
struct _ENetPeer;

namespace net {

struct EnetLimits {
    size_t maxPacketSize = kMaxPacketSize; // larger packets are refused both ways
    size_t maxWaitingData = 256 * 1024;    // what one peer may hold in reassembly
    // A peer that stops answering is dropped after at most timeoutMaximumMs
    // (plus one ping interval), well inside 15 seconds.
    uint32_t timeoutLimit = 32;
    uint32_t timeoutMinimumMs = 5000;
    uint32_t timeoutMaximumMs = 10000;
    // A connection that has not finished its handshake by then frees its slot.
    uint32_t joinTimeoutMs = 5000;
};

class EnetTransport final : public Transport {
public:
    // A server bound to address ("" for every interface) and port (0 for any
    // free one), with room for peerSlots connections. Nothing, and an error
    // text, when the address cannot be bound.
    static std::unique_ptr<EnetTransport> Listen(const std::string& address, uint16_t port, size_t peerSlots,
                                                 std::string& error, const EnetLimits& limits = {});
    // A client that starts connecting at once; the server is peer 1.
    static std::unique_ptr<EnetTransport> Connect(const std::string& address, uint16_t port, std::string& error,
                                                  const EnetLimits& limits = {});
    ~EnetTransport() override;

    void Service(double now, std::vector<TransportEvent>& events) override;
    [[nodiscard]] bool Send(PeerId peer, std::span<const uint8_t> packet) override;
    void Disconnect(PeerId peer) override;
    void Flush() override;

    // The port the host is bound to (the chosen one when 0 was asked for).
    uint16_t Port() const;

private:
    EnetTransport(_ENetHost* host, const EnetLimits& limits);
    void TightenJoinTimeouts();
    void WakeForResends();
    PeerId Adopt(_ENetPeer* peer);

    _ENetHost* host_;
    EnetLimits limits_;
    std::map<PeerId, _ENetPeer*> peers_;
    PeerId nextPeer_ = 1;
    std::unique_ptr<SocketWaiter> waiter_; // wakes the loop when a datagram arrives
};

} // namespace net

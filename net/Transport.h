#pragma once
// The thin edge between the layer's logic and the wire. A transport moves
// whole packets to and from peers, reliably and in order (the one channel 0),
// and reports connects and disconnects. The logic never sees ENet: the real
// transport is EnetTransport, and MemoryNetwork gives an in-process one with
// settable delay and loss for tests.
#include <cstdint>
#include <span>
#include <vector>

namespace net {

using PeerId = uint32_t;

enum class TransportEventKind : uint8_t { Connected, Disconnected, Received };

enum class DisconnectCause : uint8_t {
    Closed,   // the other side (or this one) closed the connection
    TimedOut, // the peer went silent, or a connection attempt never completed
};

struct TransportEvent {
    TransportEventKind kind = TransportEventKind::Received;
    PeerId peer = 0;
    DisconnectCause cause = DisconnectCause::Closed;
    std::vector<uint8_t> data; // the packet, for Received
};

class Transport {
public:
    virtual ~Transport() = default;
    // Moves traffic and appends what happened since the last call. `now` is the
    // caller's clock in seconds; transports that keep their own time ignore it.
    virtual void Service(double now, std::vector<TransportEvent>& events) = 0;
    // Queues a packet for the peer; false when the peer is unknown or the packet is refused.
    [[nodiscard]] virtual bool Send(PeerId peer, std::span<const uint8_t> packet) = 0;
    // Closes the connection once the packets queued for it have gone out.
    virtual void Disconnect(PeerId peer) = 0;
    // Sends what is queued now rather than at the next Service.
    virtual void Flush() {}
};

} // namespace net

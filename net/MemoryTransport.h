#pragma once
// An in-process network for tests: endpoints found by an address text, with a
// settable one-way delay and packet loss. It models a reliable, ordered
// channel the way ENet's is: a lost packet is sent again after the resend
// interval, so loss shows as added latency and never as a gap or a reorder. A
// severed link, a connect nobody answers and a silent peer end in a time-out.
// Time comes from the `now` handed to Service; all endpoints of one network
// must be serviced with the same clock.
#include "net/Transport.h"

#include <cstddef>
#include <memory>
#include <string>

namespace net {

class MemoryNetwork {
public:
    explicit MemoryNetwork(uint32_t seed = 1);
    ~MemoryNetwork();
    MemoryNetwork(const MemoryNetwork&) = delete;
    MemoryNetwork& operator=(const MemoryNetwork&) = delete;

    void SetDelay(double seconds);          // one way, for every packet and handshake
    void SetLoss(double probability);       // chance that one sending of a packet is lost
    void SetResendInterval(double seconds); // wait before a lost packet goes again
    void SetTimeout(double seconds);        // a silent link or unanswered connect gives up after this

    // A server endpoint with room for peerSlots connections; nothing if the address is taken.
    std::unique_ptr<Transport> Listen(const std::string& address, size_t peerSlots);
    // A client endpoint that starts connecting at once; its server is peer 1.
    std::unique_ptr<Transport> Connect(const std::string& address);
    // Cuts every link of the endpoint, as a pulled cable would: both ends time out.
    void Sever(Transport& endpoint);

    struct Hub;

private:
    std::shared_ptr<Hub> hub_;
};

} // namespace net

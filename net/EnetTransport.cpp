#include "net/EnetTransport.h"
#include <algorithm>
#include <chrono>
#include <optional>

#include <enet/enet.h>
#include <enet/time.h>

#include <cstdint>

#include "engine/GameLoop.h"

namespace net {
namespace {

// Sent with a deliberate close, so the other side can tell it from a time-out
// (ENet reports a time-out with the value 0).
constexpr enet_uint32 kCloseData = 1;
// How long a closing end waits for its peers to acknowledge the close: a few resends on a lossy LAN.
constexpr enet_uint32 kCloseWaitMs = 1000;

// ENet's global start-up, shared by every transport of the process.
int& Users() {
    static int users = 0;
    return users;
}
bool Acquire(std::string& error) {
    // Only the first user starts ENet. A failed start leaves the count at 0, so the next call
    // tries again and there is nothing to release.
    if (Users() == 0 && enet_initialize() != 0) {
        error = "the network library could not start";
        return false;
    }
    ++Users();
    return true;
}
void Release() {
    if (--Users() == 0) enet_deinitialize();
}

// Empty text means every interface. Other text is read as a numeric address first, so a name
// lookup, which can block, happens only when that fails.
bool Resolve(const std::string& text, uint16_t port, ENetAddress& out, std::string& error) {
    out.port = port;
    if (text.empty()) {
        out.host = ENET_HOST_ANY;
        return true;
    }
    if (enet_address_set_host_ip(&out, text.c_str()) == 0) return true;
    if (enet_address_set_host(&out, text.c_str()) == 0) return true;
    error = "unknown address " + text;
    return false;
}

PeerId IdOf(const ENetPeer* peer) { return static_cast<PeerId>(reinterpret_cast<uintptr_t>(peer->data)); }

} // namespace

EnetTransport::EnetTransport(ENetHost* host, const EnetLimits& limits) : host_(host), limits_(limits) {
    host_->maximumPacketSize = limits_.maxPacketSize;
    host_->maximumWaitingData = limits_.maxWaitingData;
    waiter_ = std::make_unique<SocketWaiter>(host_->socket);
}

std::unique_ptr<EnetTransport> EnetTransport::Listen(const std::string& address, uint16_t port, size_t peerSlots,
                                                     std::string& error, const EnetLimits& limits) {
    ENetAddress bind{};
    if (!Resolve(address, port, bind, error) || !Acquire(error)) return nullptr;
    ENetHost* host = enet_host_create(&bind, peerSlots, 1, 0, 0);
    if (!host) {
        // No transport exists yet whose destructor would do this, so the share is given back by
        // hand.
        Release();
        error = "cannot listen on " + (address.empty() ? std::string("*") : address) + ":" + std::to_string(port);
        return nullptr;
    }
    return std::unique_ptr<EnetTransport>(new EnetTransport(host, limits));
}

std::unique_ptr<EnetTransport> EnetTransport::Connect(const std::string& address, uint16_t port, std::string& error,
                                                      const EnetLimits& limits) {
    ENetAddress to{};
    if (!Resolve(address, port, to, error) || !Acquire(error)) return nullptr;
    ENetHost* host = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!host) {
        Release();
        error = "cannot open a network socket";
        return nullptr;
    }
    std::unique_ptr<EnetTransport> transport(new EnetTransport(host, limits));
    ENetPeer* peer = enet_host_connect(host, &to, 1, 0);
    if (!peer) {
        // The transport already owns the host, so its destructor destroys the host and releases
        // ENet on this return.
        error = "cannot start connecting to " + address;
        return nullptr;
    }
    enet_peer_timeout(peer, limits.timeoutLimit, limits.timeoutMinimumMs, limits.timeoutMaximumMs);
    transport->Adopt(peer);
    return transport;
}

EnetTransport::~EnetTransport() {
    waiter_.reset(); // before the socket closes
    // Peers still connected are told this end is closing, and given a moment to hear it: ENet sends
    // the disconnect again until it is acknowledged, so one lost datagram does not leave a peer
    // waiting for its time-out instead. Whoever has not answered by then is cut off at once.
    for (auto& [id, peer] : peers_)
        if (peer->state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect(peer, kCloseData);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseWaitMs);
    auto connected = [this] {
        return std::any_of(peers_.begin(), peers_.end(), [](const auto& p) {
            return p.second->state != ENET_PEER_STATE_DISCONNECTED && p.second->state != ENET_PEER_STATE_ZOMBIE;
        });
    };
    ENetEvent e;
    while (connected() && std::chrono::steady_clock::now() < until)
        if (enet_host_service(host_, &e, 20) > 0 && e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    for (auto& [id, peer] : peers_)
        if (peer->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(peer, kCloseData);
    enet_host_flush(host_);
    enet_host_destroy(host_);
    Release();
}

// Ids count up from 1. The value 0 must stay unused, because a null data pointer is how the other
// methods recognise a peer without an id.
PeerId EnetTransport::Adopt(ENetPeer* peer) {
    PeerId id = nextPeer_++;
    peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    peers_[id] = peer;
    return id;
}

void EnetTransport::Service(double, std::vector<TransportEvent>& events) {
    ENetEvent e;
    while (enet_host_service(host_, &e, 0) > 0) {
        switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            PeerId id = e.peer->data ? IdOf(e.peer) : Adopt(e.peer);
            enet_peer_timeout(e.peer, limits_.timeoutLimit, limits_.timeoutMinimumMs, limits_.timeoutMaximumMs);
            events.push_back({TransportEventKind::Connected, id, DisconnectCause::Closed, {}});
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE:
            if (e.peer->data && e.channelID == 0)
                events.push_back({TransportEventKind::Received, IdOf(e.peer), DisconnectCause::Closed,
                                  std::vector<uint8_t>(e.packet->data, e.packet->data + e.packet->dataLength)});
            enet_packet_destroy(e.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            // A half-open connection that never reached CONNECT has no id: nothing to report.
            if (e.peer->data) {
                PeerId id = IdOf(e.peer);
                peers_.erase(id);
                e.peer->data = nullptr;
                events.push_back({TransportEventKind::Disconnected,
                                  id,
                                  e.data == kCloseData ? DisconnectCause::Closed : DisconnectCause::TimedOut,
                                  {}});
            }
            break;
        case ENET_EVENT_TYPE_NONE: break;
        }
    }
    TightenJoinTimeouts();
    WakeForResends();
    waiter_->Serviced();
}

void EnetTransport::WakeForResends() {
    // ENet sends a reliable packet again, when no acknowledgement came within its round trip time
    // (plus four deviations), only from inside enet_host_service. The loop otherwise sleeps up to
    // the session's send interval, so a packet lost on its way would wait about that long; it
    // wakes when ENet's earliest resend is due instead.
    const enet_uint32 now = enet_time_get();
    std::optional<enet_uint32> wait;
    for (auto& [id, peer] : peers_) {
        if (enet_list_empty(&peer->sentReliableCommands)) continue;
        const enet_uint32 due = ENET_TIME_LESS(now, peer->nextTimeout) ? peer->nextTimeout - now : 0;
        wait = std::min(wait.value_or(due), due);
    }
    if (wait) engine::GameLoop::WakeWithin(*wait / 1000.0);
}

void EnetTransport::TightenJoinTimeouts() {
    // ENet gives a half-open connection its ordinary, long time-out; a flood of
    // bogus connects would hold every slot. Cut it to the join time.
    for (size_t i = 0; i < host_->peerCount; ++i) {
        ENetPeer* peer = &host_->peers[i];
        bool joining = peer->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
                       peer->state == ENET_PEER_STATE_CONNECTION_PENDING ||
                       peer->state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
        // With the default limits the bounds go from 5000 and 10000 ms to 5000 and 5000. Comparing
        // the maximum skips peers that were already cut.
        if (joining && peer->timeoutMaximum != limits_.joinTimeoutMs)
            enet_peer_timeout(peer, limits_.timeoutLimit, std::min(limits_.timeoutMinimumMs, limits_.joinTimeoutMs),
                              limits_.joinTimeoutMs);
    }
}

bool EnetTransport::Send(PeerId id, std::span<const uint8_t> packet) {
    auto it = peers_.find(id);
    if (it == peers_.end() || packet.size() > limits_.maxPacketSize) return false;
    // After Disconnect the state is no longer CONNECTED, so nothing can be queued behind the
    // close.
    if (it->second->state != ENET_PEER_STATE_CONNECTED) return false;
    ENetPacket* p = enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!p) return false;
    // ENet takes over the packet only when the send succeeds; otherwise it must be destroyed here.
    if (enet_peer_send(it->second, 0, p) < 0) {
        enet_packet_destroy(p);
        return false;
    }
    // It leaves with the next frame's service, which then comes at once; the other side is woken by its arrival.
    engine::GameLoop::WakeWithin(0);
    return true;
}

void EnetTransport::Disconnect(PeerId id) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    if (it->second->state == ENET_PEER_STATE_CONNECTING) {
        // Nothing was ever connected: give up the attempt; no event follows.
        enet_peer_reset(it->second);
        it->second->data = nullptr;
        peers_.erase(it);
        return;
    }
    // Packets already queued go out first. The id stays in peers_ until Service sees the
    // DISCONNECT event.
    enet_peer_disconnect_later(it->second, kCloseData);
}

void EnetTransport::Flush() {
    enet_host_flush(host_);
    WakeForResends(); // what the flush sent has its resend time now
}

uint16_t EnetTransport::Port() const {
    ENetAddress address{};
    if (enet_socket_get_address(host_->socket, &address) != 0) return 0;
    return address.port;
}

} // namespace net

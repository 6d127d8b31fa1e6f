/*
 * Simulates a network inside one process, with delay, loss and time-outs, behind the same
 * Transport interface as a real one. The endpoints share a hub that holds the clock, the settings
 * and the links, and they keep it alive even after the MemoryNetwork is gone. Connect adds a link
 * with a request under way; the first Service at or after its arrival lets Decide accept it or
 * leave it to time out. Send puts packets with an arrival time into the other side's inbox, and
 * that side's own Service delivers them. Time moves only through the values passed to Service.
 */
#include "net/MemoryTransport.h"

#include "engine/GameLoop.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <random>

namespace net {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// Ends the draw when loss is 1 and every sending would be lost. With a resend interval of 0.2 s
// the longest hold-up is 64 * 0.2 = 12.8 s.
constexpr int kMostLostSendings = 64;

class MemoryEndpoint;

struct Packet {
    double deliverAt = 0;
    std::vector<uint8_t> data;
    bool closing = false; // the sender closed the link after this point
};

// One end of a link: what this endpoint will see of it.
struct Side {
    // Not owned. Null on the listening end until Decide finds a listener, and on either end once
    // its endpoint is destroyed.
    MemoryEndpoint* endpoint = nullptr;
    PeerId peer = 0;             // the other end's id on this endpoint
    std::deque<Packet> inbox;    // packets on their way to this end
    double connectedAt = kNever; // when this end learns the link is up
    bool connectedSeen = false;
    double closeAt = kNever; // when this end learns the link is down
    DisconnectCause cause = DisconnectCause::Closed;
    bool closedSeen = false;
    double lastArrival = 0; // keeps deliveries in order
};

struct Link {
    Side sides[2]; // 0: the connecting end, 1: the listening end
    std::string address;
    double connectArrivesAt = 0; // the connect request reaches the listener
    bool decided = false;
    bool severed = false;
    bool Done() const { return sides[0].closedSeen && sides[1].closedSeen; }
};

} // namespace

struct MemoryNetwork::Hub {
    std::mt19937 random;
    double delay = 0, loss = 0, resend = 0.2, timeout = 10;
    double now = 0;
    std::vector<MemoryEndpoint*> endpoints;
    std::vector<std::unique_ptr<Link>> links;

    explicit Hub(uint32_t seed) : random(seed) {}
    // All endpoints share this clock, so an earlier time passed by one of them must not turn it
    // back.
    void Advance(double t) { now = std::max(now, t); }

    // Arrival time of a packet sent now towards a side: loss costs resends, order is kept.
    double ArrivalTime(Side& to) {
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        int lost = 0;
        while (loss > 0 && lost < kMostLostSendings && chance(random) < loss) ++lost;
        // A packet sent at 1.0 with delay 0.1, resend 0.2 and two losses arrives at 1.0 + 0.1 +
        // 0.4 = 1.5. The next, sent at 1.1 without loss, would arrive at 1.2 but is held until
        // 1.5.
        double at = std::max(to.lastArrival, now + delay + lost * resend);
        to.lastArrival = at;
        return at;
    }
    MemoryEndpoint* Listener(const std::string& address);
    size_t OpenLinks(const MemoryEndpoint* listener) const {
        return static_cast<size_t>(std::count_if(links.begin(), links.end(), [&](const auto& l) {
            return l->sides[1].endpoint == listener && !l->sides[1].closedSeen;
        }));
    }
    void Decide(Link& link);
    void Prune() {
        links.erase(std::remove_if(links.begin(), links.end(), [](const auto& l) { return l->Done(); }), links.end());
    }
};

namespace {

class MemoryEndpoint final : public Transport {
public:
    MemoryEndpoint(std::shared_ptr<MemoryNetwork::Hub> hub, std::string address, bool listening, size_t slots)
        : hub_(std::move(hub)), address_(std::move(address)), listening_(listening), slots_(slots) {
        hub_->endpoints.push_back(this);
    }

    ~MemoryEndpoint() override {
        // Like a host going away: every peer hears the link close after the delay.
        for (auto& link : hub_->links) {
            for (int s = 0; s < 2; ++s) {
                if (link->sides[s].endpoint != this) continue;
                Side& mine = link->sides[s];
                Side& theirs = link->sides[1 - s];
                // Marking this end as done lets Prune drop the link once the other end is done
                // too; clearing the pointer keeps the link from leading to a destroyed endpoint.
                mine.closedSeen = true;
                mine.endpoint = nullptr;
                if (!theirs.closedSeen && theirs.closeAt == kNever && !link->severed)
                    theirs.closeAt = hub_->now + hub_->delay;
            }
        }
        auto& eps = hub_->endpoints;
        eps.erase(std::remove(eps.begin(), eps.end(), this), eps.end());
        hub_->Prune();
    }

    const std::string& Address() const { return address_; }
    bool Listening() const { return listening_; }
    size_t Slots() const { return slots_; }
    PeerId NewPeerId() { return nextPeer_++; }

    void Service(double now, std::vector<TransportEvent>& events) override {
        hub_->Advance(now);
        for (auto& link : hub_->links) {
            // The Service of any endpoint settles a due request, whether or not the link is its
            // own.
            if (!link->decided && hub_->now >= link->connectArrivesAt) hub_->Decide(*link);
            for (int s = 0; s < 2; ++s)
                if (link->sides[s].endpoint == this) Deliver(*link, s, events);
        }
        hub_->Prune();
    }

    bool Send(PeerId peer, std::span<const uint8_t> packet) override {
        auto [link, s] = Find(peer);
        // Refused until this end has reported Connected, and again once its close is set.
        if (!link || link->sides[s].closeAt != kNever || !link->sides[s].connectedSeen) return false;
        Side& to = link->sides[1 - s];
        if (link->severed || to.closedSeen) return true; // gone into the void
        double arrival = hub_->ArrivalTime(to);
        to.inbox.push_back({arrival, {packet.begin(), packet.end()}, false});
        // Nothing else would wake a loop for a message that never leaves the process.
        engine::GameLoop::WakeWithin(std::max(0.0, arrival - hub_->now));
        return true;
    }

    void Disconnect(PeerId peer) override {
        auto [link, s] = Find(peer);
        if (!link || link->sides[s].closeAt != kNever) return;
        Side& to = link->sides[1 - s];
        if (!link->sides[s].connectedSeen || link->severed || to.closedSeen) {
            link->sides[s].closeAt = hub_->now;
            return;
        }
        // The close travels as a packet, so data sent before it arrives first. This end closes
        // only when the other end takes the marker from its inbox.
        to.inbox.push_back({hub_->ArrivalTime(to), {}, true});
    }

private:
    std::pair<Link*, int> Find(PeerId peer) {
        for (auto& link : hub_->links)
            for (int s = 0; s < 2; ++s)
                if (link->sides[s].endpoint == this && link->sides[s].peer == peer && !link->sides[s].closedSeen)
                    return {link.get(), s};
        return {nullptr, 0};
    }

    void Deliver(Link& link, int s, std::vector<TransportEvent>& events) {
        Side& me = link.sides[s];
        Side& other = link.sides[1 - s];
        double now = hub_->now;
        if (me.closedSeen) return;
        if (!me.connectedSeen && me.connectedAt <= now && me.closeAt == kNever) {
            me.connectedSeen = true;
            events.push_back({TransportEventKind::Connected, me.peer, DisconnectCause::Closed, {}});
        }
        // Once closeAt is set the inbox is no longer read, not even for packets due before that
        // time.
        while (me.connectedSeen && !me.inbox.empty() && me.inbox.front().deliverAt <= now && me.closeAt == kNever) {
            Packet p = std::move(me.inbox.front());
            me.inbox.pop_front();
            if (p.closing) {
                me.closeAt = now;
                me.cause = DisconnectCause::Closed;
                if (other.closeAt == kNever) other.closeAt = now;
                break;
            }
            events.push_back({TransportEventKind::Received, me.peer, DisconnectCause::Closed, std::move(p.data)});
        }
        // kNever is infinity, so this holds only after a close was set. A closing packet met in
        // the loop above is reported in the same call.
        if (me.closeAt <= now) {
            me.closedSeen = true;
            // A connecting end hears the end of its attempt even if it never got through.
            if (me.connectedSeen || s == 0) events.push_back({TransportEventKind::Disconnected, me.peer, me.cause, {}});
        }
    }

    std::shared_ptr<MemoryNetwork::Hub> hub_;
    std::string address_;
    bool listening_;
    size_t slots_;
    PeerId nextPeer_ = 1;
};

} // namespace

MemoryEndpoint* MemoryNetwork::Hub::Listener(const std::string& address) {
    for (MemoryEndpoint* ep : endpoints)
        if (ep->Listening() && ep->Address() == address) return ep;
    return nullptr;
}

void MemoryNetwork::Hub::Decide(Link& link) {
    link.decided = true;
    Side& client = link.sides[0];
    Side& server = link.sides[1];
    MemoryEndpoint* listener = Listener(link.address);
    // Slots are counted when the request arrives, not when Connect was called. This link has no
    // listening endpoint yet, so it does not count itself.
    if (link.severed || !listener || OpenLinks(listener) >= listener->Slots()) {
        // Nobody answers: the attempt runs into its time-out.
        client.closeAt = link.connectArrivesAt - delay + timeout;
        client.cause = DisconnectCause::TimedOut;
        server.closedSeen = true;
        return;
    }
    server.endpoint = listener;
    server.peer = listener->NewPeerId();
    server.connectedAt = link.connectArrivesAt;
    client.connectedAt = link.connectArrivesAt + delay;
    // No packet may arrive before the connecting end knows of the link. For a request sent at 2.0
    // with delay 0.1, the listener is up at 2.1 and the connecting end at 2.2, so 2.2 is the
    // earliest arrival for both.
    server.lastArrival = client.lastArrival = client.connectedAt;
}

MemoryNetwork::MemoryNetwork(uint32_t seed) : hub_(std::make_shared<Hub>(seed)) {}
MemoryNetwork::~MemoryNetwork() = default;

void MemoryNetwork::SetDelay(double seconds) { hub_->delay = seconds; }
void MemoryNetwork::SetLoss(double probability) { hub_->loss = std::clamp(probability, 0.0, 1.0); }
void MemoryNetwork::SetResendInterval(double seconds) { hub_->resend = seconds; }
void MemoryNetwork::SetTimeout(double seconds) { hub_->timeout = seconds; }

std::unique_ptr<Transport> MemoryNetwork::Listen(const std::string& address, size_t peerSlots) {
    // An address has one listener at a time; it is free again once that endpoint is destroyed.
    if (hub_->Listener(address)) return nullptr;
    return std::make_unique<MemoryEndpoint>(hub_, address, true, peerSlots);
}

// Returns an endpoint even when nobody listens: a missing or full listener shows up later as a
// Disconnected event with the cause TimedOut.
std::unique_ptr<Transport> MemoryNetwork::Connect(const std::string& address) {
    auto endpoint = std::make_unique<MemoryEndpoint>(hub_, address, false, 1);
    auto link = std::make_unique<Link>();
    link->address = address;
    link->sides[0].endpoint = endpoint.get();
    link->sides[0].peer = endpoint->NewPeerId();
    link->connectArrivesAt = hub_->now + hub_->delay;
    hub_->links.push_back(std::move(link));
    return endpoint;
}

// Cuts the endpoint's present links without telling either end: packets under way are lost and
// both sides run into the time-out. Repeating the call does not restart that time-out.
void MemoryNetwork::Sever(Transport& endpoint) {
    for (auto& link : hub_->links) {
        bool mine = false;
        for (auto& side : link->sides) mine = mine || side.endpoint == &endpoint;
        if (!mine || link->severed) continue;
        link->severed = true;
        for (auto& side : link->sides) {
            side.inbox.clear();
            // A side that is already closing keeps its time and cause.
            if (side.closeAt == kNever) {
                side.closeAt = hub_->now + hub_->timeout;
                side.cause = DisconnectCause::TimedOut;
            }
        }
    }
}

} // namespace net

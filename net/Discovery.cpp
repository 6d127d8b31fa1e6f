/*
 * Lets devices on a local network find hosts through small UDP beacons. The broadcaster encodes a
 * key, a version and a text once, then sends that datagram to every target at an interval as
 * Update is called. The listener binds the port, and Poll drains waiting datagrams, passing on the
 * text and sender of those whose key and version match. On both sides Start assembles a socket
 * locally and keeps it only if every step succeeds.
 */
#include "net/Discovery.h"

#include "net/SocketWaiter.h"
#include "net/Wire.h"

#include <enet/enet.h>

#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace net {
namespace {

// Bounds the work of one Poll under heavy traffic; what is left waits for the next call.
constexpr int kMostDatagramsPerPoll = 64;
constexpr size_t kDatagramBuffer = 2048;

// The same Serialize serves Writer and Reader, so the field order cannot differ between sending
// and receiving. It stops at the first field that fails.
struct Beacon {
    uint32_t key = 0, version = 0;
    std::string data;
    template <class S>
    bool Serialize(S& s) {
        return s.UInt(key) && s.UInt(version) && s.String(data, TextKind::Text);
    }
};

// Empty text means any local address. Otherwise a numeric address is tried first, and a host name
// lookup only if that fails.
bool Resolve(const std::string& text, uint16_t port, ENetAddress& out) {
    out.port = port;
    if (text.empty()) {
        out.host = ENET_HOST_ANY;
        return true;
    }
    return enet_address_set_host_ip(&out, text.c_str()) == 0 || enet_address_set_host(&out, text.c_str()) == 0;
}

// ENet's socket calls work once the library has started; each socket holds a start.
struct LibraryUse {
    bool ok = enet_initialize() == 0;
    ~LibraryUse() {
        if (ok) enet_deinitialize();
    }
};

} // namespace

struct DiscoveryBroadcaster::Socket {
    // Declared first and so destroyed last: the destructor body closes the socket while the
    // library is still running.
    LibraryUse library;
    ENetSocket fd = ENET_SOCKET_NULL;
    std::vector<ENetAddress> to;
    ~Socket() {
        if (fd != ENET_SOCKET_NULL) enet_socket_destroy(fd);
    }
};

struct DiscoveryListener::Socket {
    LibraryUse library;
    ENetSocket fd = ENET_SOCKET_NULL;
    std::unique_ptr<SocketWaiter> waiter; // a beacon wakes the loop, so a room shows when it is heard
    // The waiter is reset by hand because members are destroyed only after the destructor body,
    // which would be after the socket had closed.
    ~Socket() {
        waiter.reset(); // before the socket closes
        if (fd != ENET_SOCKET_NULL) enet_socket_destroy(fd);
    }
};

// Starts with the general broadcast address and adds that of each active IPv4 interface. If the
// interfaces cannot be listed, the general one is still returned.
std::vector<std::string> LocalBroadcastAddresses() {
    std::vector<std::string> targets{"255.255.255.255"};
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return targets;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // The broadcast flag is tested first because ifa_broadaddr holds a broadcast address only
        // when it is set.
        if (!(i->ifa_flags & IFF_BROADCAST) || !(i->ifa_flags & IFF_UP) || !i->ifa_broadaddr ||
            i->ifa_broadaddr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr);
        if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
        // Two interfaces on one network share a broadcast address, which would otherwise get each
        // beacon twice.
        if (std::find(targets.begin(), targets.end(), text) == targets.end()) targets.emplace_back(text);
    }
    freeifaddrs(list);
    return targets;
}

std::vector<uint8_t> EncodeBeacon(const DiscoverySettings& settings, const std::string& data) {
    Beacon b{settings.key, settings.version, data};
    Writer w;
    if (!b.Serialize(w)) return {};
    return w.Take();
}

// Bytes left over after the text also disqualify a datagram, as does another key or version.
std::optional<std::string> DecodeBeacon(const DiscoverySettings& settings, std::span<const uint8_t> datagram) {
    Beacon b;
    Reader r(datagram);
    if (!b.Serialize(r) || !r.AtEnd() || b.key != settings.key || b.version != settings.version) return std::nullopt;
    return b.data;
}

// ---------------------------------------------------------------- broadcaster

DiscoveryBroadcaster::DiscoveryBroadcaster() = default;
// Defaulted here, where Socket is a complete type, as destroying the pointer to it requires.
DiscoveryBroadcaster::~DiscoveryBroadcaster() = default;

// Stops any running broadcast first, so a failed Start leaves the broadcaster stopped, with the
// reason in error.
bool DiscoveryBroadcaster::Start(const DiscoverySettings& settings, const std::string& data, std::string& error) {
    Stop();
    datagram_ = EncodeBeacon(settings, data);
    if (datagram_.empty()) {
        error = "the beacon text is too long";
        return false;
    }
    auto socket = std::make_unique<Socket>();
    ENetAddress from{};
    if (!socket->library.ok) {
        error = "the network library could not start";
        return false;
    }
    // A configured address replaces the interface search. One target that cannot be resolved fails
    // the whole start.
    std::vector<std::string> targets = settings.broadcastAddress.empty()
                                           ? LocalBroadcastAddresses()
                                           : std::vector<std::string>{settings.broadcastAddress};
    for (const std::string& target : targets) {
        ENetAddress to{};
        if (!Resolve(target, settings.port, to)) {
            error = "unknown discovery address " + target;
            return false;
        }
        socket->to.push_back(to);
    }
    // Port 0 lets the system pick a free source port.
    if (!Resolve(settings.sourceAddress, 0, from)) {
        error = "unknown discovery address";
        return false;
    }
    socket->fd = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    // Without the broadcast option the system refuses sends to broadcast addresses. On failure the
    // local socket object closes the descriptor as it goes out of scope.
    if (socket->fd == ENET_SOCKET_NULL || enet_socket_set_option(socket->fd, ENET_SOCKOPT_BROADCAST, 1) != 0 ||
        enet_socket_set_option(socket->fd, ENET_SOCKOPT_NONBLOCK, 1) != 0 || enet_socket_bind(socket->fd, &from) != 0) {
        error = "cannot open the discovery socket";
        return false;
    }
    socket_ = std::move(socket);
    settings_ = settings;
    interval_ = settings.interval;
    // A negative time makes the first Update send at once, whatever the clock reads.
    next_ = -1;
    return true;
}

void DiscoveryBroadcaster::Stop() { socket_.reset(); }
bool DiscoveryBroadcaster::Running() const { return socket_ != nullptr; }

void DiscoveryBroadcaster::Update(double now) {
    if (!socket_ || (next_ >= 0 && now < next_)) return;
    // Counted from now, not from the missed time, so a late call causes no burst: with an interval
    // of 1, a send at 1.4 puts the next at 2.4.
    next_ = now + interval_;
    ENetBuffer buffer;
    buffer.data = datagram_.data();
    buffer.dataLength = datagram_.size();
    for (const ENetAddress& to : socket_->to)
        enet_socket_send(socket_->fd, &to, &buffer, 1); // a lost beacon is sent again next time
}

// Encodes into a local first, so a text that is too long leaves the current beacon in use. The new
// one goes out at the next interval, not immediately.
bool DiscoveryBroadcaster::SetData(const std::string& data) {
    std::vector<uint8_t> datagram = EncodeBeacon(settings_, data);
    if (datagram.empty()) return false;
    datagram_ = std::move(datagram);
    return true;
}

// ---------------------------------------------------------------- listener

DiscoveryListener::DiscoveryListener() = default;
DiscoveryListener::~DiscoveryListener() = default;

bool DiscoveryListener::Start(const DiscoverySettings& settings, std::string& error) {
    Stop();
    auto socket = std::make_unique<Socket>();
    if (!socket->library.ok) {
        error = "the network library could not start";
        return false;
    }
    ENetAddress any{};
    any.host = ENET_HOST_ANY;
    any.port = settings.port;
    socket->fd = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    // Address reuse has to be set before the bind to have an effect on it. Non-blocking mode lets
    // Poll return when nothing is waiting.
    if (socket->fd == ENET_SOCKET_NULL || enet_socket_set_option(socket->fd, ENET_SOCKOPT_REUSEADDR, 1) != 0 ||
        enet_socket_set_option(socket->fd, ENET_SOCKOPT_NONBLOCK, 1) != 0 || enet_socket_bind(socket->fd, &any) != 0) {
        error = "cannot listen for hosts on port " + std::to_string(settings.port);
        return false;
    }
    settings_ = settings;
    socket->waiter = std::make_unique<SocketWaiter>(socket->fd);
    socket_ = std::move(socket);
    return true;
}

void DiscoveryListener::Stop() { socket_.reset(); }
bool DiscoveryListener::Running() const { return socket_ != nullptr; }

// Asks the socket itself, so it gives the real port even if the settings asked for port 0. Returns
// 0 when not listening.
uint16_t DiscoveryListener::Port() const {
    ENetAddress address{};
    if (!socket_ || enet_socket_get_address(socket_->fd, &address) != 0) return 0;
    return address.port;
}

// The callback runs inside the loop, which uses socket_ again afterwards, so it must not stop the
// listener.
void DiscoveryListener::Poll(const std::function<void(const std::string&, const std::string&)>& heard) {
    if (!socket_) return;
    socket_->waiter->Serviced();
    uint8_t bytes[kDatagramBuffer];
    for (int i = 0; i < kMostDatagramsPerPoll; ++i) {
        ENetAddress from{};
        ENetBuffer buffer;
        buffer.data = bytes;
        buffer.dataLength = sizeof bytes;
        int got = enet_socket_receive(socket_->fd, &from, &buffer, 1);
        if (got <= 0) return; // nothing more waiting (or an over-long datagram, which is no beacon)
        auto data = DecodeBeacon(settings_, std::span<const uint8_t>(bytes, static_cast<size_t>(got)));
        // A foreign datagram is skipped without ending the loop, though it counts towards the
        // limit.
        if (!data) continue;
        // The host's address is taken from the datagram's sender, so the beacon does not need to
        // carry it.
        char sender[64] = {};
        if (enet_address_get_host_ip(&from, sender, sizeof sender) != 0) continue;
        heard(sender, *data);
    }
}

} // namespace net

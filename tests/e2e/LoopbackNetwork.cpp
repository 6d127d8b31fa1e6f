/*
 * Finds a block of loopback addresses that no other test run has claimed and works out the ports
 * that go with it. The constructor starts at a random block and walks round all 1000 until one can
 * be claimed and its ports are free; the claim is a listening socket kept open until the
 * destructor. If none is found claim_ stays -1, so callers must check Ok() before using the
 * addresses.
 */
#include "tests/e2e/LoopbackNetwork.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace kalova::testing {

namespace {

constexpr int kBlocks = 1000;
// Discovery ports 20000-20999: below the range the system gives out for
// port 0, so nothing else takes them by chance.
constexpr uint16_t kFirstDiscoveryPort = 20000;
// A room code carries a port 7777-7840; the block's own address makes 7777 ours.
constexpr uint16_t kFirstGamePort = 7777, kGamePorts = 64;
constexpr uint16_t kClaimPort = 7776;

// Block 437 gives 127.104.37.host, so the second number runs from 100 to 109 and no two blocks
// share an address.
std::string BlockAddress(int block, int host) {
    return "127." + std::to_string(100 + block / 100) + "." + std::to_string(block % 100) + "." + std::to_string(host);
}

sockaddr_in SocketAddress(const std::string& address, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    return a;
}

bool Bind(int fd, const sockaddr_in& a) { return bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0; }

// Whether a UDP socket could bind there now (nothing else holds it).
bool UdpFree(const std::string& address, uint16_t port) {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    bool free = fd >= 0 && Bind(fd, SocketAddress(address, port));
    if (fd >= 0) close(fd);
    return free;
}

} // namespace

LoopbackNetwork::LoopbackNetwork() {
    std::random_device seed;
    int start = int(seed() % kBlocks);
    for (int i = 0; i < kBlocks && claim_ < 0; ++i) {
        int block = (start + i) % kBlocks;
        // Close-on-exec keeps the claim out of the game processes started later, which would
        // otherwise hold the block after this object is gone.
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return;
        if (!Bind(fd, SocketAddress(BlockAddress(block, 1), kClaimPort)) || listen(fd, 1) != 0) {
            close(fd);
            continue;
        }
        uint16_t discovery = uint16_t(kFirstDiscoveryPort + block);
        uint16_t game = 0;
        for (uint16_t p = kFirstGamePort; p < kFirstGamePort + kGamePorts && !game; ++p)
            if (UdpFree(BlockAddress(block, 2), p)) game = p;
        // A probe on the wildcard address also fails when the port is held on one particular
        // address.
        if (!game || !UdpFree("0.0.0.0", discovery)) {
            close(fd);
            continue;
        }
        claim_ = fd;
        block_ = block;
        gamePort_ = game;
        discoveryPort_ = discovery;
    }
}

LoopbackNetwork::~LoopbackNetwork() {
    if (claim_ >= 0) close(claim_);
}

// Host 1 is the claim's own, so device 0 gets host 2.
std::string LoopbackNetwork::Address(int device) const { return BlockAddress(block_, device + 2); }

std::vector<std::string> LoopbackNetwork::GameOptions(int device) const {
    return {"--address",
            Address(device),
            "--port",
            std::to_string(gamePort_),
            "--discovery-port",
            std::to_string(discoveryPort_),
            "--discovery-address",
            "127.255.255.255"};
}

} // namespace kalova::testing

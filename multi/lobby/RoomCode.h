#pragma once
// The six-character room code a host shows and a player types where beacons
// never arrive. It carries the host's address and port: the last three parts
// of the IPv4 address and the port's offset from the game's port, in 30 bits
// written with 32 letters and digits that cannot be mistaken for each other
// (no I, L, O or U; typed ones count as 1, 1, 0 and V). The first part of the
// address is the joining device's own, as on any local network.
#include <cstdint>
#include <optional>
#include <string>

namespace kalova {

struct RoomAddress {
    std::string address;
    uint16_t port = 0;
};

namespace room_code {

constexpr uint16_t kFirstPort = 7777;
constexpr uint16_t kPorts = 64; // ports a code can name, from kFirstPort

// Nothing when the address is not IPv4 or the port is out of the code's reach.
std::optional<std::string> Encode(const std::string& ipv4, uint16_t port);
// The host a code names, with the first part of `ownIpv4`; nothing for text that is no code.
std::optional<RoomAddress> Decode(const std::string& code, const std::string& ownIpv4);

} // namespace room_code
} // namespace kalova

/*
 * Packs a host's IPv4 address and port into a short code and unpacks it again. Encode drops the
 * first address part and keeps 24 address bits above 6 port bits; Decode reverses this and takes
 * the missing part from the joining device's own address.
 */
#include "multi/lobby/RoomCode.h"
#include <arpa/inet.h>
#include <cctype>

namespace kalova::room_code {
namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kLength = 6;
constexpr int kPortBits = 6;

std::optional<uint32_t> ParseIpv4(const std::string& text) {
    in_addr a{};
    if (inet_pton(AF_INET, text.c_str(), &a) != 1) return std::nullopt;
    return ntohl(a.s_addr);
}

int DigitOf(char c) {
    c = char(std::toupper(static_cast<unsigned char>(c)));
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'U') c = 'V';
    for (int i = 0; i < 32; ++i)
        if (kAlphabet[i] == c) return i;
    return -1;
}

} // namespace

std::optional<std::string> Encode(const std::string& ipv4, uint16_t port) {
    auto address = ParseIpv4(ipv4);
    if (!address || port < kFirstPort || port >= kFirstPort + kPorts) return std::nullopt;
    // With a last address part of 5 and port 7780, the low bits are 5 × 64 + 3 = 323, which is 10
    // × 32 + 3, so the code ends in "A3".
    uint32_t value = ((*address & 0xFFFFFFu) << kPortBits) | uint32_t(port - kFirstPort);
    std::string code(kLength, '0');
    for (int i = kLength - 1; i >= 0; --i, value >>= 5) code[size_t(i)] = kAlphabet[value & 31u];
    return code;
}

std::optional<RoomAddress> Decode(const std::string& code, const std::string& ownIpv4) {
    auto own = ParseIpv4(ownIpv4);
    if (!own) return std::nullopt;
    std::string compact;
    for (char c : code)
        if (c != ' ' && c != '-') compact += c;
    // Length is checked after blanks and dashes are removed, so "ABC-123" counts as six
    // characters; six digits of 5 bits fill exactly 30 bits.
    if (compact.size() != size_t(kLength)) return std::nullopt;
    uint32_t value = 0;
    for (char c : compact) {
        int digit = DigitOf(c);
        if (digit < 0) return std::nullopt;
        value = (value << 5) | uint32_t(digit);
    }
    in_addr host{};
    host.s_addr = htonl((*own & 0xFF000000u) | (value >> kPortBits));
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &host, text, sizeof text)) return std::nullopt;
    return RoomAddress{text, uint16_t(kFirstPort + (value & ((1u << kPortBits) - 1)))};
}

} // namespace kalova::room_code

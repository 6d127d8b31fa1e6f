/*
 * Patches the payload size into an outgoing packet, and splits a received one into type and
 * payload.
 */
#include "net/Message.h"

namespace net {

std::optional<std::vector<uint8_t>> MessageWriter::Finish() {
    if (!Ok() || Size() > kMaxPacketSize) return std::nullopt;
    // The size word at offset 0 excludes the header: 10 packet bytes store 6.
    PatchU16(0, static_cast<uint16_t>(Size() - kHeaderSize));
    return Take();
}

std::optional<Frame> ParseFrame(std::span<const uint8_t> packet) {
    Reader r(packet);
    uint16_t size = 0, type = 0;
    if (!r.FixedU16(size) || !r.FixedU16(type)) return std::nullopt;
    if (r.Remaining() != size) return std::nullopt;
    return Frame{type, r.Rest()};
}

} // namespace net

/*
 * Turns values into bytes and back for network packets, and measures text without writing it.
 * Integers are packed seven bits to a byte, low bits first; fixed-width values are little-endian;
 * text is a packed byte length followed by UTF-8. Writer, Reader and Measurer share the same text
 * check, so all three refuse the same strings. Reader methods return false on short or malformed
 * input and leave the output value unchanged, though some bytes may already be consumed.
 */
#include "net/Wire.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace net {

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else
            return false;
        // The lead byte counts too, so extra + 1 bytes must remain. With a three-byte lead and one
        // byte after it, n - i is 2 and extra is 2, so the text is refused before reading past the
        // end.
        if (n - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point that needs each number of extra bytes. C0 AF decodes to 0x2F, which
        // is below 0x80 and so should have been one byte.
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra]) return false;        // overlong form
        if (cp >= 0xD800 && cp <= 0xDFFF) return false; // surrogate half
        if (cp > 0x10FFFF) return false;
        i += extra + 1;
    }
    return true;
}

bool FitsTextKind(std::string_view text, TextKind kind) {
    size_t limit = kind == TextKind::Name ? kNameLimit : kTextLimit;
    if (text.size() > limit) return false;
    if (kind == TextKind::Name && text.find('\0') != std::string_view::npos) return false;
    return IsValidUtf8(text);
}

// Must count exactly what Writer::PackedUInt emits, since Measurer relies on it: 127 takes one
// byte, 128 takes two.
size_t PackedSize(uint32_t value) {
    size_t n = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++n;
    }
    return n;
}

// ---------------------------------------------------------------- Writer

void Writer::PackedUInt(uint32_t value) {
    // The cast keeps the low eight bits, and the top one says that more follow. 300 is 0x12C: it
    // writes AC, is shifted down to 2, then writes 02.
    while (value >= 0x80) {
        bytes_.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(value));
}

void Writer::FixedU16(uint16_t value) {
    bytes_.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
}

void Writer::Raw(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

// A refused text writes nothing, not even its length, and the failure is also recorded in ok_.
bool Writer::Text(std::string_view text, TextKind kind) {
    if (!FitsTextKind(text, kind)) {
        ok_ = false;
        return false;
    }
    PackedUInt(static_cast<uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return true;
}

bool Writer::Float(float& value) {
    if (!std::isfinite(value)) {
        ok_ = false;
        return false;
    }
    uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return true;
}

// Overwrites two bytes already written, in FixedU16's order; at() throws if the offset lies
// outside the buffer.
void Writer::PatchU16(size_t offset, uint16_t value) {
    bytes_.at(offset) = static_cast<uint8_t>(value & 0xFF);
    bytes_.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

// ---------------------------------------------------------------- Reader

bool Reader::PackedUInt(uint32_t& value) {
    uint32_t result = 0;
    for (size_t i = 0; i < kMaxPackedBytes; ++i) {
        if (pos_ >= bytes_.size()) return false;
        uint8_t b = bytes_[pos_++];
        // The last byte has room only for bits 28 to 31. A continuation bit there also exceeds
        // 0x0F and is refused.
        if (i == kMaxPackedBytes - 1 && b > 0x0F) return false; // more than 32 bits
        result |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            value = result;
            return true;
        }
    }
    return false;
}

bool Reader::FixedU16(uint16_t& value) {
    if (Remaining() < 2) return false;
    value = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
}

bool Reader::Byte(uint8_t& value) {
    if (AtEnd()) return false;
    value = bytes_[pos_++];
    return true;
}

bool Reader::Text(std::string& text, TextKind kind) {
    uint32_t length = 0;
    if (!PackedUInt(length)) return false;
    size_t limit = kind == TextKind::Name ? kNameLimit : kTextLimit;
    // Checked before the view is built, so it never reaches beyond the packet and an oversized
    // length costs no allocation.
    if (length > limit || length > Remaining()) return false;
    std::string_view view(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    if (!FitsTextKind(view, kind)) return false;
    text.assign(view);
    pos_ += length;
    return true;
}

bool Reader::Int(int32_t& value) {
    uint32_t bits = 0;
    if (!PackedUInt(bits)) return false;
    // Negative numbers are plain two's complement: -1 arrives as 0xFFFFFFFF, in five packed bytes.
    value = static_cast<int32_t>(bits);
    return true;
}

bool Reader::Bool(bool& value) {
    uint8_t b = 0;
    // Only 0 and 1 are accepted, so each value has a single encoding.
    if (!Byte(b) || b > 1) return false;
    value = b == 1;
    return true;
}

bool Reader::Float(float& value) {
    if (Remaining() < 4) return false;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
    float f = std::bit_cast<float>(bits);
    // NaN and infinity are refused, as in Writer::Float, and the position moves only after this
    // check.
    if (!std::isfinite(f)) return false;
    pos_ += 4;
    value = f;
    return true;
}

// ---------------------------------------------------------------- Measurer

bool Measurer::String(std::string& text, TextKind kind) {
    if (!FitsTextKind(text, kind)) return false;
    // Length prefix plus content: an accepted text of 5 bytes adds 1 + 5 = 6. A refused one adds
    // nothing.
    size_ += PackedSize(static_cast<uint32_t>(text.size())) + text.size();
    return true;
}

} // namespace net

#pragma once
// Reading UTF-8 text one code point at a time.
#include <string>

namespace engine {

// The code point that starts at byte `i` of `s`, and its `length` in bytes. A
// broken or cut sequence reads as its first byte alone, so a reader always moves on.
inline char32_t DecodeUtf8(const std::string& s, size_t i, size_t& length) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
    if (length == 1 || i + length > s.size()) {
        length = 1;
        return lead;
    }
    char32_t c = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return c;
}

} // namespace engine

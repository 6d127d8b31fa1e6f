#include "multi/report/DeviceTag.h"
#include <nettle/sha2.h>

namespace kalova {

std::string DeviceTag(const std::string& token) {
    if (token.empty()) return "";
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, token.size(), reinterpret_cast<const uint8_t*>(token.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string tag;
    for (int i = 0; i < 4; ++i) {
        tag += kHex[digest[i] >> 4];
        tag += kHex[digest[i] & 15];
    }
    return tag;
}

} // namespace kalova

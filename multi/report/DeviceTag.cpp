#include "multi/report/DeviceTag.h"
#include <nettle/sha2.h>
#include "engine/LoadedLibrary.h"

namespace kalova {
namespace {

// nettle is opened the first time a device is named, in a match, rather than by the loader
// before the menu, which never needs it.
struct Sha256Calls {
    decltype(&sha256_init) init = nullptr;
    decltype(&sha256_update) update = nullptr;
    decltype(&sha256_digest) digest = nullptr;
};

const Sha256Calls* Sha256() {
    return engine::CallsOf<Sha256Calls>(
        "libnettle.so.8",
        [](engine::LoadedLibrary& nettle, Sha256Calls& c) {
            return nettle.Bind(c.init, "nettle_sha256_init", c.update, "nettle_sha256_update", c.digest,
                               "nettle_sha256_digest");
        },
        "Devices go unnamed in the teacher's files");
}

} // namespace

std::string DeviceTag(const std::string& token) {
    if (token.empty()) return "";
    const Sha256Calls* sha256 = Sha256();
    if (!sha256) return "";
    sha256_ctx context;
    sha256->init(&context);
    sha256->update(&context, token.size(), reinterpret_cast<const uint8_t*>(token.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256->digest(&context, sizeof digest, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string tag;
    for (int i = 0; i < 4; ++i) {
        tag += kHex[digest[i] >> 4];
        tag += kHex[digest[i] & 15];
    }
    return tag;
}

} // namespace kalova

#include "multi/lobby/LobbyNames.h"
#include <algorithm>
#include "net/Wire.h"
#include "ui/Profile.h"

namespace kalova {

std::string FitName(const std::string& text, size_t reserve) {
    std::string name = text;
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    if (!net::IsValidUtf8(name)) name = "Player";
    size_t room = reserve < net::kNameLimit ? net::kNameLimit - reserve : 0;
    while (name.size() > room) {
        // Drop the last letter with all of its bytes.
        size_t cut = name.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.erase(cut);
    }
    return name;
}

std::string UniqueName(const std::string& base, const std::function<bool(const std::string&)>& taken) {
    std::string candidate = FitName(base);
    // Each taken name rules out one candidate, so this ends after as many rounds as there are names.
    for (int n = 1; taken(candidate); ++n) {
        std::string suffix = std::to_string(n);
        candidate = FitName(base, suffix.size()) + suffix;
    }
    return candidate;
}

std::string CleanPeerName(const std::string& sent) {
    std::string kept;
    kept.reserve(sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        auto byte = static_cast<unsigned char>(sent[i]);
        if (byte < 0x20 || byte == 0x7F) continue;
        // U+0080 to U+009F travel as C2 80 to C2 9F.
        if (byte == 0xC2 && i + 1 < sent.size() && static_cast<unsigned char>(sent[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(sent[i + 1]) >= 0x80) {
            ++i;
            continue;
        }
        kept += sent[i];
    }
    return ui::TrimBlanks(kept);
}

std::string PlayerIdFor(const std::string& token, uint32_t connection,
                        const std::function<bool(const std::string&)>& taken) {
    std::string base;
    if (token.empty()) {
        base = "c" + std::to_string(connection);
    } else {
        // FNV-1a, 64 bits: a stable stand-in for the token that does not give it away.
        uint64_t h = 14695981039346656037ull;
        for (unsigned char c : token) h = (h ^ c) * 1099511628211ull;
        static const char kDigits[] = "0123456789abcdef";
        base = "p";
        for (int shift = 60; shift >= 0; shift -= 4) base += kDigits[(h >> shift) & 0xF];
    }
    std::string id = base;
    for (int n = 2; taken(id); ++n) id = base + "-" + std::to_string(n);
    return id;
}

} // namespace kalova

#include "multi/lobby/LobbyNames.h"
#include <algorithm>
#include "net/Wire.h"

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

} // namespace kalova

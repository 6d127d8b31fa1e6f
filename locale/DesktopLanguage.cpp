#include "locale/DesktopLanguage.h"
#include <cstdlib>
#include <cstring>

namespace kalova {

std::string DesktopLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // The first variable set decides, as it does for the C library: "id" alone or before a territory,
        // codeset or modifier ("idx" would be another language).
        const bool indonesian =
            std::strncmp(value, "id", 2) == 0 && (value[2] == '\0' || std::strchr("_.@", value[2]) != nullptr);
        return indonesian ? "id" : "en";
    }
    return "en";
}

} // namespace kalova

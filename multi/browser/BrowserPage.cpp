#include "multi/browser/BrowserPage.h"

namespace kalova::browser {

std::vector<std::pair<std::string, std::string>> PageHeaders() {
    // The page loads nothing but its own files and talks only to the host it came from.
    return {{"Content-Security-Policy",
             "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
             "base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
            {"X-Content-Type-Options", "nosniff"},
            {"Referrer-Policy", "no-referrer"}};
}

} // namespace kalova::browser

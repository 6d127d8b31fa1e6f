// The browsers' JSON reader: any text at all is read or refused, and what is
// read keeps the promises the host relies on.
#include "fuzz/Targets.h"

#include <cstdlib>
#include <string_view>
#include "multi/browser/BrowserMessage.h"

namespace netfuzz {

void Browser(const uint8_t* data, size_t size) {
    using namespace kalova::browser;
    std::string error;
    auto request = ReadBrowserRequest(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!request) {
        if (error.empty()) std::abort(); // a refusal always says why
        return;
    }
    bool kept = request->name.size() <= kMaxNameBytes && request->token.size() <= kMaxTokenBytes &&
                request->digits.size() <= kMaxDigits && request->option >= -1 && request->option <= 3;
    if (request->kind == RequestKind::Answer)
        kept = kept && request->question >= 1 && ((request->option >= 0) != !request->digits.empty());
    if (!kept) std::abort();
}

} // namespace netfuzz

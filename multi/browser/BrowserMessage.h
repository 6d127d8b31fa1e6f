#pragma once
// What a browser may say to the host, read from one WebSocket text message
// of JSON. A browser is never trusted: anything that is not exactly one of
// these shapes is refused with a reason, never half-read, and nothing here
// throws. The host's answers are written with BrowserReply (below).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalova::browser {

// Raised when the page and the host no longer speak the same messages.
inline constexpr int kProtocolVersion = 1;
// Longer than any name a device may send, so the host's own name rules decide.
inline constexpr size_t kMaxNameBytes = 32;
inline constexpr size_t kMaxTokenBytes = 64;
inline constexpr size_t kMaxDigits = 12;

enum class RequestKind : uint8_t {
    Join,   // name, token (empty on a first visit), language
    Ready,  // ready: start or stop waiting for the match
    Answer, // question, and option (0..3) or digits
    Leave,
};

struct BrowserRequest {
    RequestKind kind = RequestKind::Join;
    int version = 0;
    std::string name;
    std::string token;
    std::string language; // "en" or "id"
    bool ready = false;
    int question = 0;
    int option = -1;    // for a pad of options, true/false or bigger/equal/smaller
    std::string digits; // for a typed answer, or a memorized number
};

// The request in a message, or nothing with the reason in `error`.
std::optional<BrowserRequest> ReadBrowserRequest(std::string_view text, std::string& error);

} // namespace kalova::browser

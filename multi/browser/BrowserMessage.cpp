/*
 * Turns one WebSocket text into a BrowserRequest in two stages: the JSON is parsed under a depth
 * limit, then the members its "type" calls for are taken out one by one, each checked for type and
 * range. The first check that fails ends the reading through Refuse, so the caller gets either a
 * whole request or a reason. Members a type does not use are ignored, and their fields keep the
 * defaults.
 */
#include "multi/browser/BrowserMessage.h"

#include <nlohmann/json.hpp>

namespace kalova::browser {

namespace {

using nlohmann::json;

// Every message is a flat object of scalars: deeper nesting is refused while
// parsing, so a hostile message cannot make the parser build much or recurse far.
constexpr int kMaxDepth = 1;

// An empty token passes, as a first visit has none to give.
bool IsToken(const std::string& token) {
    if (token.size() > kMaxTokenBytes) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
    return true;
}

// The minus counts toward kMaxDigits and may stand only in front of something: "-12" and "007"
// pass, "-" and "1-2" do not.
bool IsDigits(const std::string& digits) {
    if (digits.empty() || digits.size() > kMaxDigits) return false;
    for (size_t i = 0; i < digits.size(); ++i)
        if (!((digits[i] >= '0' && digits[i] <= '9') || (i == 0 && digits[i] == '-' && digits.size() > 1)))
            return false;
    return true;
}

// A member that must be there with one JSON type.
template <class T>
bool Take(const json& message, const char* key, json::value_t type, T& out) {
    auto found = message.find(key);
    if (found == message.end() || found->type() != type) return false;
    // get throws when the type does not fit, so the exact type is compared before it is called.
    out = found->get<T>();
    return true;
}

bool TakeInt(const json& message, const char* key, int low, int high, int& out) {
    auto found = message.find(key);
    if (found == message.end() || !found->is_number_integer()) return false;
    // Unsigned values are compared before the conversion below, because one beyond the int64 range
    // would turn negative: 18446744073709551615 would read as -1. A number written as 1.0 is a
    // float and was refused above.
    if (found->is_number_unsigned() && found->get<uint64_t>() > uint64_t(high)) return false;
    auto value = found->get<int64_t>();
    if (value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

std::optional<BrowserRequest> Refuse(std::string& error, const std::string& why) {
    error = why;
    return std::nullopt;
}

} // namespace

std::optional<BrowserRequest> ReadBrowserRequest(std::string_view text, std::string& error) {
    bool tooDeep = false;
    // Returning false discards the value at hand. The flag stays set once raised, and it is tested
    // first after parsing, so the reason given is the depth and not bad JSON.
    json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    json message = json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
    if (tooDeep) return Refuse(error, "nested too deeply");
    if (message.is_discarded() || !message.is_object()) return Refuse(error, "not a JSON object");

    std::string type;
    if (!Take(message, "type", json::value_t::string, type)) return Refuse(error, "no type");
    BrowserRequest request;
    if (type == "join") {
        request.kind = RequestKind::Join;
        // Only the range is checked here: a version other than kProtocolVersion still comes
        // through as a request.
        if (!TakeInt(message, "version", 0, 1000, request.version)) return Refuse(error, "join without a version");
        if (!Take(message, "name", json::value_t::string, request.name) || request.name.size() > kMaxNameBytes)
            return Refuse(error, "join without a name that fits");
        if (message.contains("token") &&
            (!Take(message, "token", json::value_t::string, request.token) || !IsToken(request.token)))
            return Refuse(error, "not a token");
        if (message.contains("lang")) {
            if (!Take(message, "lang", json::value_t::string, request.language) ||
                (request.language != "en" && request.language != "id"))
                return Refuse(error, "not a language of the game");
        }
    } else if (type == "ready") {
        request.kind = RequestKind::Ready;
        if (!Take(message, "ready", json::value_t::boolean, request.ready))
            return Refuse(error, "ready without a flag");
    } else if (type == "answer") {
        request.kind = RequestKind::Answer;
        if (!TakeInt(message, "question", 1, 1 << 30, request.question))
            return Refuse(error, "answer without a question");
        bool option = message.contains("option"), digits = message.contains("digits");
        // Equal flags mean that both were sent or neither. The one left out keeps its default, so
        // option stays -1 for a typed answer.
        if (option == digits) return Refuse(error, "answer needs an option or digits");
        if (option && !TakeInt(message, "option", 0, 3, request.option)) return Refuse(error, "not an option");
        if (digits && (!Take(message, "digits", json::value_t::string, request.digits) || !IsDigits(request.digits)))
            return Refuse(error, "not digits");
    } else if (type == "leave") {
        request.kind = RequestKind::Leave;
    } else {
        return Refuse(error, "unknown type");
    }
    return request;
}

} // namespace kalova::browser

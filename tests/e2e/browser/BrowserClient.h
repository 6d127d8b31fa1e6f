#pragma once
// A browser as the host's web server sees one, without the page: a WebSocket
// on loopback that sends JSON text and reads what the host answers, every
// read bounded in time.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace kalova::testing {

class BrowserClient {
public:
    // Opens ws://ADDRESS:PORT/ws as a page of that address would; Ok() tells whether it did.
    BrowserClient(const std::string& address, uint16_t port, const std::string& origin = "");
    ~BrowserClient();
    bool Ok() const;

    // False when the socket is gone.
    bool SendText(const std::string& text);
    bool Send(const nlohmann::json& message) { return SendText(message.dump()); }
    // Reads messages until one satisfies `wanted`, for at most `seconds`; nothing on a timeout or a close.
    std::optional<nlohmann::json> Next(const std::function<bool(const nlohmann::json&)>& wanted, double seconds = 10);
    std::optional<nlohmann::json> NextOfType(const std::string& type, double seconds = 10);
    // The host closed the socket within `seconds` (what it sent before is skipped).
    bool ClosedByHost(double seconds = 10);

private:
    struct Socket;
    std::unique_ptr<Socket> socket_;
};

// An HTTP GET of `target` from the host: the status, the headers as one text, and the body.
struct HttpAnswer {
    int status = 0;
    std::string headers;
    std::string body;
};
std::optional<HttpAnswer> HttpGet(const std::string& address, uint16_t port, const std::string& target);

} // namespace kalova::testing

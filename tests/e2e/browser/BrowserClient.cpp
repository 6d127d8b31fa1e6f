/*
 * Gives tests a blocking client for a host's web port: a WebSocket carrying JSON text, and a
 * one-shot HTTP GET with a connection of its own. The WebSocket is connected and upgraded in the
 * constructor, and the `ok` flag in Socket records whether it can be used. A failed read or write
 * clears that flag and nothing sets it again, so later sends and reads return at once. Messages
 * are taken off the stream in order, and one that is skipped is gone.
 */
#include "tests/e2e/browser/BrowserClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <sys/socket.h>

namespace kalova::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Blocking reads give up after this, so a silent host ends a wait rather than the test run.
void SetReadTimeout(tcp::socket& socket, double seconds) {
    // 2.5 seconds become tv_sec 2 and tv_usec 500000.
    timeval tv{};
    tv.tv_sec = long(seconds);
    tv.tv_usec = long((seconds - double(tv.tv_sec)) * 1e6);
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

} // namespace

// `io` stands before `ws` because the stream is built on it and must be destroyed first.
struct BrowserClient::Socket {
    asio::io_context io;
    websocket::stream<tcp::socket> ws{io};
    bool ok = false;
};

BrowserClient::BrowserClient(const std::string& address, uint16_t port, const std::string& origin)
    : socket_(std::make_unique<Socket>()) {
    beast::error_code ec;
    socket_->ws.next_layer().connect({asio::ip::make_address(address), port}, ec);
    // `ok` is still false here, so a client that never connected refuses every send.
    if (ec) return;
    std::string host = address + ":" + std::to_string(port);
    std::string from = origin.empty() ? "http://" + host : origin;
    // Must be set before the handshake, whose request it alters. `from` is captured by copy
    // because the stream keeps the callable after this constructor returns.
    socket_->ws.set_option(
        websocket::stream_base::decorator([from](websocket::request_type& r) { r.set(http::field::origin, from); }));
    SetReadTimeout(socket_->ws.next_layer(), 10);
    socket_->ws.handshake(host, "/ws", ec);
    socket_->ok = !ec;
}

// Drops the TCP connection without a WebSocket close frame. The error code overload keeps a failed
// close from throwing out of the destructor.
BrowserClient::~BrowserClient() {
    beast::error_code ignored;
    if (socket_->ok) socket_->ws.next_layer().close(ignored);
}

bool BrowserClient::Ok() const { return socket_->ok; }

bool BrowserClient::SendText(const std::string& text) {
    if (!socket_->ok) return false;
    beast::error_code ec;
    socket_->ws.write(asio::buffer(text), ec);
    if (ec) socket_->ok = false;
    return !ec;
}

std::optional<nlohmann::json> BrowserClient::Next(const std::function<bool(const nlohmann::json&)>& wanted,
                                                  double seconds) {
    // Fixed once, so skipped messages do not start the count again.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (socket_->ok) {
        double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) return std::nullopt;
        SetReadTimeout(socket_->ws.next_layer(), left);
        beast::flat_buffer buffer;
        beast::error_code ec;
        socket_->ws.read(buffer, ec);
        if (ec) {
            socket_->ok = false;
            return std::nullopt;
        }
        // The last argument turns parse exceptions off: text that is not JSON comes back discarded
        // and is passed over.
        auto message = nlohmann::json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
        if (!message.is_discarded() && wanted(message)) return message;
    }
    return std::nullopt;
}

std::optional<nlohmann::json> BrowserClient::NextOfType(const std::string& type, double seconds) {
    return Next([&type](const nlohmann::json& m) { return m.value("type", "") == type; }, seconds);
}

bool BrowserClient::ClosedByHost(double seconds) {
    Next([](const nlohmann::json&) { return false; }, seconds);
    return !socket_->ok;
}

// Any status is an answer, 404 included; nothing is returned only when connecting, writing or
// reading fails. `target` goes out as given, so a path with dots reaches the host unchanged.
std::optional<HttpAnswer> HttpGet(const std::string& address, uint16_t port, const std::string& target) {
    asio::io_context io;
    tcp::socket socket(io);
    beast::error_code ec;
    socket.connect({asio::ip::make_address(address), port}, ec);
    if (ec) return std::nullopt;
    SetReadTimeout(socket, 10);
    http::request<http::empty_body> request(http::verb::get, target, 11);
    request.set(http::field::host, address + ":" + std::to_string(port));
    http::write(socket, request, ec);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    if (!ec) http::read(socket, buffer, response, ec);
    if (ec) return std::nullopt;
    HttpAnswer answer;
    answer.status = int(response.result_int());
    for (const auto& field : response.base())
        answer.headers += std::string(field.name_string()) + ": " + std::string(field.value()) + "\n";
    answer.body = response.body();
    return answer;
}

} // namespace kalova::testing

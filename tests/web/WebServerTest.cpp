// The browsers' edge seen from a browser's side: real TCP on loopback, a
// Beast client standing in for the browser.
#include "web/WebServer.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

web::WebSettings Settings() {
    web::WebSettings s;
    s.files["/"] = {"text/html; charset=utf-8", "<!doctype html><p>hello</p>"};
    s.files["/app.js"] = {"text/javascript", "let x = 1;"};
    s.headers = {{"Content-Security-Policy", "default-src 'self'"}};
    return s;
}

class WebServerTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, which Connect and Open then ask of the server, so
    // runs side by side do not collide. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    void Serve(web::WebSettings settings) {
        server_ = std::make_unique<web::WebServer>(std::move(settings), nullptr);
        std::string error;
        ASSERT_TRUE(server_->Start("127.0.0.1", 0, error)) << error;
    }

    tcp::socket Connect() {
        tcp::socket socket(io_);
        socket.connect({asio::ip::make_address("127.0.0.1"), server_->Port()});
        return socket;
    }

    // Opens a connection of its own for each request, written as HTTP 1.1 (the 11). Failures to
    // connect, write or read are thrown as beast::system_error, which the connection-cap test
    // relies on.
    http::response<http::string_body> Get(const std::string& target, http::verb verb = http::verb::get) {
        beast::tcp_stream stream(Connect());
        http::request<http::empty_body> request(verb, target, 11);
        request.set(http::field::host, "127.0.0.1");
        http::write(stream, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response);
        return response;
    }

    // A browser names the page's origin in the handshake. With no argument the origin is built
    // from the server's own address and port, as for a page it served itself; a refused handshake
    // throws.
    std::unique_ptr<websocket::stream<tcp::socket>> Open(const std::string& origin = "") {
        auto ws = std::make_unique<websocket::stream<tcp::socket>>(Connect());
        std::string host = "127.0.0.1:" + std::to_string(server_->Port());
        ws->set_option(websocket::stream_base::decorator([origin, host](websocket::request_type& r) {
            r.set(http::field::origin, origin.empty() ? "http://" + host : origin);
        }));
        ws->handshake(host, "/ws");
        return ws;
    }

    // Polls until an event of the kind comes, for at most ten seconds.
    std::optional<web::WebEvent> Next(web::WebEventKind kind) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            // The server is polled only when the leftovers are used up, which keeps events in
            // order.
            if (pending_.empty()) {
                server_->Poll(pending_);
            }
            while (!pending_.empty()) {
                web::WebEvent event = pending_.front();
                pending_.erase(pending_.begin());
                if (event.kind == kind) {
                    return event;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }

    // A socket the server closed reads an error (end of stream or a close frame).
    static bool ClosedByServer(websocket::stream<tcp::socket>& ws) {
        beast::flat_buffer buffer;
        beast::error_code ec;
        ws.read(buffer, ec);
        return ec.failed();
    }

    // Never run: the client's calls all block, so it only serves to construct sockets.
    asio::io_context io_;
    std::unique_ptr<web::WebServer> server_;
    std::vector<web::WebEvent> pending_;
};

TEST_F(WebServerTest, ServesOnlyItsOwnFilesWithTheirHeaders) {
    Serve(Settings());
    struct Case {
        std::string target;
        http::verb verb;
        http::status status;
        std::string body;
    } cases[] = {
        {"/", http::verb::get, http::status::ok, "<!doctype html><p>hello</p>"},
        {"/?room=1", http::verb::get, http::status::ok, "<!doctype html><p>hello</p>"},
        {"/app.js", http::verb::get, http::status::ok, "let x = 1;"},
        {"/../etc/passwd", http::verb::get, http::status::not_found, "Not found\n"},
        {"/%2e%2e/CMakeLists.txt", http::verb::get, http::status::not_found, "Not found\n"},
        {"/ws", http::verb::get, http::status::not_found, "Not found\n"},
        {"/", http::verb::post, http::status::method_not_allowed, "Method not allowed\n"},
    };
    // The query string plays no part in finding a file, a plain GET of /ws without an upgrade is
    // not found, and the configured header is expected on the error answers too.
    for (const Case& c : cases) {
        auto response = Get(c.target, c.verb);
        EXPECT_EQ(response.result(), c.status) << c.target;
        EXPECT_EQ(response.body(), c.body) << c.target;
        EXPECT_EQ(response["Content-Security-Policy"], "default-src 'self'") << c.target;
    }
    EXPECT_EQ(Get("/app.js")[http::field::content_type], "text/javascript");
}

TEST_F(WebServerTest, CarriesTextBothWaysAndTellsOfOpenAndClose) {
    Serve(Settings());
    auto ws = Open();
    auto opened = Next(web::WebEventKind::Opened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->address, "127.0.0.1");
    ws->write(asio::buffer(std::string(R"({"type":"hello"})")));
    auto message = Next(web::WebEventKind::Message);
    ASSERT_TRUE(message);
    // The number given at opening is how later events and Send and Close refer to this socket.
    EXPECT_EQ(message->socket, opened->socket);
    EXPECT_EQ(message->text, R"({"type":"hello"})");

    server_->Send(opened->socket, "welcome");
    beast::flat_buffer buffer;
    ws->read(buffer);
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), "welcome");
    EXPECT_EQ(server_->OpenSockets(), 1u);

    // What was sent before a close still arrives, then the close.
    std::string large(60000, 'x');
    // Large enough that it may still be on its way when Close is called, so a close that cut off
    // the queue would show.
    server_->Send(opened->socket, large);
    server_->Send(opened->socket, "goodbye");
    server_->Close(opened->socket);
    for (const std::string& expected : {large, std::string("goodbye")}) {
        // read appends to the buffer; without this the second round would compare the large text
        // with "goodbye" behind it.
        buffer.clear();
        ws->read(buffer);
        EXPECT_EQ(beast::buffers_to_string(buffer.data()), expected);
    }
    EXPECT_TRUE(ClosedByServer(*ws));
    auto closed = Next(web::WebEventKind::Closed);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->socket, opened->socket);
}

TEST_F(WebServerTest, ASocketBreakingALimitIsClosedAndOthersGoOn) {
    web::WebSettings settings = Settings();
    // The message sent below is 1025 bytes, one past this. With a burst of 10 and 5 more per
    // second, the 200 quick frames run out of allowance long before the loop ends.
    settings.limits.maxMessageBytes = 1024;
    settings.limits.messagesPerSecond = 5;
    settings.limits.messageBurst = 10;
    Serve(settings);
    auto calm = Open();
    // Each opening is taken before the next socket is made, so every wait for Opened matches the
    // socket just created.
    ASSERT_TRUE(Next(web::WebEventKind::Opened));

    // A message past the size limit.
    auto big = Open();
    ASSERT_TRUE(Next(web::WebEventKind::Opened));
    big->write(asio::buffer(std::string(1025, 'x')));
    EXPECT_TRUE(ClosedByServer(*big));

    // A flood past the rate.
    auto flood = Open();
    ASSERT_TRUE(Next(web::WebEventKind::Opened));
    beast::error_code ec;
    // The server may close in the middle of the flood, so a failed write ends the loop instead of
    // failing the test. The read afterwards decides.
    for (int i = 0; i < 200 && !ec; ++i) {
        flood->write(asio::buffer(std::string("{}")), ec);
    }
    EXPECT_TRUE(ClosedByServer(*flood));

    // Binary frames are not what browsers of the page send.
    auto binary = Open();
    ASSERT_TRUE(Next(web::WebEventKind::Opened));
    binary->binary(true);
    // Two bytes in one frame keep within the size and rate limits, leaving the binary type as the
    // only reason to close.
    binary->write(asio::buffer(std::string("\x01\x02")));
    EXPECT_TRUE(ClosedByServer(*binary));

    calm->write(asio::buffer(std::string("still here")));
    bool heard = false;
    // Frames of the flood that were accepted before its close may come first as Message events, so
    // other texts are skipped until the calm socket's arrives.
    while (!heard) {
        auto m = Next(web::WebEventKind::Message);
        ASSERT_TRUE(m);
        heard = m->text == "still here";
    }
}

TEST_F(WebServerTest, AForeignPageCannotOpenASocket) {
    Serve(Settings());
    // The origin differs from the server's own host, so the handshake inside Open must fail, and
    // no socket may remain counted.
    EXPECT_THROW(Open("http://evil.example"), beast::system_error);
    EXPECT_EQ(server_->OpenSockets(), 0u);
}

TEST_F(WebServerTest, AFloodOfConnectionsIsCappedAndTheServerRecovers) {
    web::WebSettings settings = Settings();
    settings.limits.maxSockets = 4;
    Serve(settings);
    std::vector<tcp::socket> held;
    // Bare TCP connections that send nothing are enough to take up all four places.
    for (int i = 0; i < 4; ++i) {
        held.push_back(Connect());
    }
    // Past the cap, a connection is closed without an answer.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool refused = false;
    // connect can succeed before the server has accepted the connection, so the held ones may not
    // all be counted yet and an early extra one may be answered. Each round tries a new connection
    // until one is turned away.
    while (!refused && std::chrono::steady_clock::now() < until) {
        tcp::socket extra = Connect();
        char byte;
        beast::error_code ec;
        asio::write(extra, asio::buffer(std::string("GET / HTTP/1.1\r\nHost: x\r\n\r\n")), ec);
        extra.read_some(asio::buffer(&byte, 1), ec);
        // Either ending means no answer: a close shows as end of file, or as a reset when the
        // request was still unread. The write's error does not matter, because the read overwrites
        // ec.
        refused = ec == asio::error::eof || ec == asio::error::connection_reset;
    }
    EXPECT_TRUE(refused);
    // Destroying the sockets closes them. The server notices in its own time, so the loop below
    // retries within what is left of the same ten seconds.
    held.clear();
    // Closed connections free their places.
    bool served = false;
    while (!served && std::chrono::steady_clock::now() < until) {
        // While the places are still taken Get throws, which here only means trying again.
        try {
            served = Get("/").result() == http::status::ok;
        } catch (const beast::system_error&) {}
    }
    EXPECT_TRUE(served);
}

TEST_F(WebServerTest, AStoppedServerServesNothing) {
    Serve(Settings());
    auto ws = Open();
    ASSERT_TRUE(Next(web::WebEventKind::Opened));
    // Read while the server is still running, for the connection attempted after the stop.
    uint16_t port = server_->Port();
    server_->Stop();
    // Stop must end sockets that are already open as well as the listening one, which the refused
    // connection below shows.
    EXPECT_TRUE(ClosedByServer(*ws));
    tcp::socket socket(io_);
    beast::error_code ec;
    socket.connect({asio::ip::make_address("127.0.0.1"), port}, ec);
    EXPECT_EQ(ec, asio::error::connection_refused);
}

} // namespace

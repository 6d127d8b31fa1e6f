/*
 * Serves in-memory files over HTTP and carries text messages over WebSocket, with the network work
 * on an io thread of its own. An accepted connection starts as an HttpSession, which answers
 * requests or, on an upgrade at the socket path, hands its stream to a SocketSession. Sessions
 * live through the shared pointers their pending handlers hold, while the maps in Impl keep weak
 * ones. Events go to the owner through a mutex-guarded list that Poll empties; Send and Close
 * travel the other way as work posted to the io context. Start must succeed before Send or Close
 * have an effect.
 */
#include "web/WebServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Whatever a session is, the server can shut it when it stops.
class Shuttable {
public:
    virtual ~Shuttable() = default;
    virtual void Shut() = 0;
};

// Cuts the target at the first '?' or '#', so "/kalova.js?v=2" finds the file stored as
// "/kalova.js".
std::string PathOf(beast::string_view target) {
    std::string path(target);
    size_t query = path.find_first_of("?#");
    if (query != std::string::npos) {
        path.resize(query);
    }
    return path;
}

// A WebSocket opened by a page of another site would let that page play in
// the child's name: the origin must be the address the page was served from.
bool SameOrigin(const http::request<http::empty_body>& request) {
    auto origin = request.find(http::field::origin);
    if (origin == request.end()) {
        return true; // not a browser: it could claim any origin anyway
    }
    auto host = request.find(http::field::host);
    if (host == request.end()) {
        return false;
    }
    std::string expected = "http://" + std::string(host->value());
    return beast::iequals(origin->value(), expected);
}

class SocketSession;

} // namespace

// Sessions still held by the io context when it goes reach back into the
// members above it, so the context and the listener are declared last.
struct WebServer::Impl {
    // Filled in the constructor, before the io thread exists, and then just read, so it needs no
    // lock.
    WebSettings settings;
    std::function<void()> wake;
    std::thread thread;
    // Atomic because it guards the public calls; Start and Stop are what change it.
    std::atomic<bool> running{false};
    uint16_t port = 0;

    std::mutex eventsMutex;
    std::vector<WebEvent> events;

    // The io thread's own: every session alive, and the WebSockets by id.
    std::map<Shuttable*, std::weak_ptr<Shuttable>> sessions;
    std::map<SocketId, std::weak_ptr<SocketSession>> sockets;
    // Changed by the sessions and read by the owner through OpenSockets, hence atomic, unlike the
    // maps above.
    std::atomic<size_t> openSockets{0};
    SocketId nextSocket = 1;

    asio::io_context io;
    // Built from io, so it has to stay declared after it.
    tcp::acceptor acceptor{io};

    void Push(WebEvent event) {
        {
            std::lock_guard<std::mutex> lock(eventsMutex);
            events.push_back(std::move(event));
        }
        // Called after the lock is released, so a callback that goes straight to Poll does not
        // deadlock on eventsMutex. It normally runs on the io thread, and on the caller's thread
        // for events raised while Stop drains the context.
        if (wake) {
            wake();
        }
    }

    void Accept();
};

namespace {

using Impl = WebServer::Impl;

class SocketSession : public Shuttable, public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(Impl& server, beast::tcp_stream&& stream, SocketId id)
        : server_(server), ws_(std::move(stream)), id_(id), tokens_(server.settings.limits.messageBurst) {}

    // Runs when the last handler holding the session lets go. A session whose handshake failed has
    // opened_ false and reports nothing, so a Closed is always preceded by its Opened. The count
    // drops before the event goes out, so an owner woken by it reads the new number.
    ~SocketSession() override {
        if (opened_) {
            --server_.openSockets;
            server_.Push({WebEventKind::Closed, id_, {}, {}});
        }
    }

    void Run(http::request<http::empty_body> request, std::string address) {
        // The HTTP session left a request deadline on this stream; it would cut the WebSocket off,
        // so it is lifted and the WebSocket's own handshake and idle timeouts take over.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.read_message_max(server_.settings.limits.maxMessageBytes);
        ws_.text(true);
        ws_.async_accept(request, [self = shared_from_this(), address](beast::error_code ec) {
            if (ec) {
                return;
            }
            self->opened_ = true;
            ++self->server_.openSockets;
            self->lastRefill_ = std::chrono::steady_clock::now();
            self->server_.Push({WebEventKind::Opened, self->id_, {}, address});
            self->Read();
        });
    }

    // Adds to the outbox and starts writing if nothing is under way. The bytes counted include the
    // message being written, and a total of exactly maxQueuedBytes still passes; one byte more
    // drops the connection without a closing handshake.
    void Queue(const std::string& text) {
        if (closing_) {
            return;
        }
        queuedBytes_ += text.size();
        if (queuedBytes_ > server_.settings.limits.maxQueuedBytes) {
            Shut();
            return;
        }
        outbox_.push_back(text);
        // A size of one means no write is in flight. With more, the completion in Write goes on to
        // the next message, so two writes never overlap on the stream.
        if (outbox_.size() == 1) {
            Write();
        }
    }

    // Closes once what was queued before has gone out, so a last word (a refusal) arrives.
    void Close() {
        if (closing_) {
            return;
        }
        closing_ = true;
        if (outbox_.empty()) {
            CloseNow();
        }
    }

    // Closes the TCP socket under the WebSocket. Pending reads and writes then complete with an
    // error and release their hold on the session, which ends it and reports Closed.
    void Shut() override {
        closing_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    void Read() {
        ws_.async_read(inbox_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                return; // closed, too big or broken: the session ends with its last owner
            }
            self->OnMessage();
        });
    }

    void OnMessage() {
        const WebLimits& limits = server_.settings.limits;
        auto now = std::chrono::steady_clock::now();
        // A token bucket: time since the last message earns tokens, up to the burst. With the
        // default 20 per second and burst of 40, a socket with 0.5 tokens that waits 0.1 s has
        // 2.5, and 1.5 after this message. Forty messages can come at once, then one each 50 ms.
        tokens_ = std::min(limits.messageBurst, tokens_ + std::chrono::duration<double>(now - lastRefill_).count() *
                                                              limits.messagesPerSecond);
        lastRefill_ = now;
        // A binary message is refused like one too many. The message is dropped and no further
        // Read is started.
        if (!ws_.got_text() || tokens_ < 1) {
            closing_ = true;
            ws_.async_close(websocket::close_code::policy_error, [self = shared_from_this()](beast::error_code) {});
            return;
        }
        tokens_ -= 1;
        server_.Push({WebEventKind::Message, id_, beast::buffers_to_string(inbox_.data()), {}});
        // async_read appends to the buffer, so without this the next event would carry this
        // message's text again.
        inbox_.consume(inbox_.size());
        Read();
    }

    void Write() {
        // The buffer only points at the front string, which must stay in the outbox until the
        // write completes. Messages pushed behind it do not move it, since a deque keeps
        // references valid on push_back.
        ws_.async_write(asio::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                return;
            }
            self->queuedBytes_ -= self->outbox_.front().size();
            self->outbox_.pop_front();
            if (!self->outbox_.empty()) {
                self->Write();
            } else if (self->closing_) {
                // Finishes a Close that found messages still queued.
                self->CloseNow();
            }
        });
    }

    void CloseNow() {
        ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {});
    }

    Impl& server_;
    websocket::stream<beast::tcp_stream> ws_;
    SocketId id_;
    beast::flat_buffer inbox_;
    std::deque<std::string> outbox_;
    size_t queuedBytes_ = 0;
    double tokens_;
    std::chrono::steady_clock::time_point lastRefill_;
    bool opened_ = false;
    bool closing_ = false;
};

class HttpSession : public Shuttable, public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(Impl& server, tcp::socket&& socket) : server_(server), stream_(std::move(socket)) {
        beast::error_code ec;
        // Taken while the connection is fresh, for the Opened event later. If the peer is already
        // gone the address is left empty instead of throwing.
        auto remote = stream_.socket().remote_endpoint(ec);
        address_ = ec ? std::string() : remote.address().to_string();
    }

    void Read() {
        // A parser handles a single message, so a kept connection needs a new one, with its limits
        // set again. The buffer stays, as it may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(static_cast<uint32_t>(server_.settings.limits.maxRequestBytes));
        parser_->body_limit(0);
        // The deadline also runs on through the writing of the answer, until the next Read sets a
        // new one. The default 10 seconds become 10000 ms.
        stream_.expires_after(
            std::chrono::milliseconds(static_cast<int64_t>(server_.settings.limits.requestSeconds * 1000)));
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                return;
            }
            self->OnRequest(self->parser_->release());
        });
    }

    void Shut() override {
        beast::error_code ignored;
        stream_.socket().close(ignored);
    }

private:
    void OnRequest(http::request<http::empty_body> request) {
        std::string path = PathOf(request.target());
        if (websocket::is_upgrade(request)) {
            if (path != server_.settings.socketPath || !SameOrigin(request)) {
                Respond(request, http::status::forbidden, "text/plain; charset=utf-8", "Forbidden\n", false);
                return;
            }
            // The id is used up even if the handshake then fails, and Stop does not reset the
            // counter, so a restarted server goes on numbering.
            SocketId id = server_.nextSocket++;
            auto socket = std::make_shared<SocketSession>(server_, std::move(stream_), id);
            server_.sockets[id] = socket;
            server_.sessions[socket.get()] = socket;
            socket->Run(std::move(request), address_);
            // The stream has moved to the SocketSession, so this session drops its own entry;
            // otherwise one connection would count twice against maxSockets until this object's
            // entry was swept.
            server_.sessions.erase(this);
            return;
        }
        if (request.method() != http::verb::get && request.method() != http::verb::head) {
            Respond(request, http::status::method_not_allowed, "text/plain; charset=utf-8", "Method not allowed\n",
                    false);
            return;
        }
        auto file = server_.settings.files.find(path);
        if (file == server_.settings.files.end()) {
            Respond(request, http::status::not_found, "text/plain; charset=utf-8", "Not found\n", request.keep_alive());
            return;
        }
        Respond(request, http::status::ok, file->second.contentType, file->second.body, request.keep_alive());
    }

    void Respond(const http::request<http::empty_body>& request, http::status status, const std::string& type,
                 const std::string& body, bool keepAlive) {
        auto response = std::make_shared<http::response<http::string_body>>(status, request.version());
        response->set(http::field::server, "kalova");
        response->set(http::field::content_type, type);
        response->set(http::field::cache_control, "no-store");
        // Set after the defaults, so a configured header of the same name, such as Cache-Control,
        // replaces the one above. They go out with refusals too.
        for (const auto& [name, value] : server_.settings.headers) {
            response->set(name, value);
        }
        response->keep_alive(keepAlive);
        if (request.method() == http::verb::head) {
            // A HEAD answer announces the length GET would have, but sends no body.
            response->content_length(body.size());
        } else {
            response->body() = body;
            response->prepare_payload();
        }
        // The write refers to the response without copying it, so the handler holds it alive until
        // completion.
        http::async_write(stream_, *response,
                          [self = shared_from_this(), response, keepAlive](beast::error_code ec, size_t) {
                              if (ec) {
                                  return;
                              }
                              if (keepAlive) {
                                  self->Read();
                              } else {
                                  beast::error_code ignored;
                                  self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                              }
                          });
    }

    Impl& server_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    std::string address_;
};

// Counts a TCP connection against the server's cap for as long as it lives.
template <typename Session>
std::shared_ptr<Session> Tracked(Impl& server, std::shared_ptr<Session> session) {
    server.sessions[session.get()] = session;
    return session;
}

} // namespace

// Takes one connection and then calls itself again, so one accept is pending at a time. An error
// with the listener still open is retried; once Stop has closed it, the chain ends.
void WebServer::Impl::Accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) {
            if (acceptor.is_open()) {
                Accept();
            }
            return;
        }
        // Sessions that ended leave only expired entries behind.
        std::erase_if(sessions, [](const auto& entry) { return entry.second.expired(); });
        std::erase_if(sockets, [](const auto& entry) { return entry.second.expired(); });
        // Checked after the sweep, so just live sessions count: with the default 320, the 320th
        // connection is served and the next is closed without an answer.
        if (sessions.size() >= settings.limits.maxSockets) {
            beast::error_code ignored;
            socket.close(ignored);
        } else {
            Tracked(*this, std::make_shared<HttpSession>(*this, std::move(socket)))->Read();
        }
        Accept();
    });
}

WebServer::WebServer(WebSettings settings, std::function<void()> wake) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    impl_->wake = std::move(wake);
}

WebServer::~WebServer() { Stop(); }

// Binds and listens on the caller's thread, so a failure is returned directly. An empty address
// means all IPv4 interfaces.
bool WebServer::Start(const std::string& address, uint16_t port, std::string& error) {
    if (impl_->running) {
        error = "already running";
        return false;
    }
    beast::error_code ec;
    auto ip = asio::ip::make_address(address.empty() ? "0.0.0.0" : address, ec);
    if (ec) {
        error = "not an address: " + address;
        return false;
    }
    tcp::endpoint endpoint(ip, port);
    impl_->acceptor.open(endpoint.protocol(), ec);
    if (!ec) {
        impl_->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
        impl_->acceptor.bind(endpoint, ec);
    }
    if (!ec) {
        impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        error = ec.message();
        beast::error_code ignored;
        // Closed again so that a later Start can open the acceptor anew.
        impl_->acceptor.close(ignored);
        return false;
    }
    // Read back from the socket, so that asking for port 0 yields the port the system chose.
    impl_->port = impl_->acceptor.local_endpoint().port();
    impl_->running = true;
    // Queued before the thread starts: io.run() returns at once when the context has no work.
    impl_->Accept();
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
    return true;
}

// Must be called from a thread other than the io thread, since it joins it; a wake callback is
// therefore no place for it. Messages still queued are not flushed, and events not yet polled, the
// final Closed ones included, are discarded.
void WebServer::Stop() {
    if (!impl_->running) {
        return;
    }
    // Posted because the sessions map belongs to the io thread while that runs.
    asio::post(impl_->io, [impl = impl_.get()] {
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        for (auto& [key, session] : impl->sessions) {
            if (auto alive = session.lock()) {
                alive->Shut();
            }
        }
        impl->io.stop();
    });
    impl_->thread.join();
    // The completions of the closed sockets end their sessions here; a timer
    // left over goes with the context.
    impl_->io.restart();
    impl_->io.poll();
    impl_->sessions.clear();
    impl_->sockets.clear();
    impl_->running = false;
    std::lock_guard<std::mutex> lock(impl_->eventsMutex);
    impl_->events.clear();
}

bool WebServer::Running() const { return impl_->running; }

uint16_t WebServer::Port() const { return impl_->port; }

// Appends to the caller's vector and leaves what it already held.
void WebServer::Poll(std::vector<WebEvent>& events) {
    std::lock_guard<std::mutex> lock(impl_->eventsMutex);
    for (auto& event : impl_->events) {
        events.push_back(std::move(event));
    }
    impl_->events.clear();
}

void WebServer::Send(SocketId socket, const std::string& text) {
    if (!impl_->running) {
        return;
    }
    // The text is captured by value because the call returns before the io thread gets to it. The
    // raw Impl pointer holds because Stop joins that thread before Impl is destroyed.
    asio::post(impl_->io, [impl = impl_.get(), socket, text] {
        auto found = impl->sockets.find(socket);
        if (found != impl->sockets.end()) {
            if (auto alive = found->second.lock()) {
                alive->Queue(text);
            }
        }
    });
}

void WebServer::Close(SocketId socket) {
    if (!impl_->running) {
        return;
    }
    asio::post(impl_->io, [impl = impl_.get(), socket] {
        auto found = impl->sockets.find(socket);
        if (found != impl->sockets.end()) {
            // A session that ended can leave its entry until the next accepted connection sweeps
            // it, so finding the id is not enough: the lock tells whether it still lives.
            if (auto alive = found->second.lock()) {
                alive->Close();
            }
        }
    });
}

// Counts completed handshakes, so plain HTTP connections and WebSockets still being accepted are
// left out.
size_t WebServer::OpenSockets() const { return impl_->openSockets; }

} // namespace web

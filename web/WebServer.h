#pragma once
// A small HTTP and WebSocket server for browsers on the local network, on
// Boost.Beast: it serves a fixed set of files held in memory (nothing is read
// from the disk) and carries text messages over WebSocket at one path.
//
// The sockets run on a thread of their own; the owner polls what happened
// from its loop and sends from there, so nothing of the owner's state is
// touched by that thread. A wake callback tells the owner's loop that
// something arrived.
//
// A browser is never trusted: the server caps the sockets open at once, the
// size of a request and of a message, and the messages a socket may send per
// second; it refuses a WebSocket opened by a page of another origin. What
// breaks a limit closes that socket only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace web {

struct WebFile {
    std::string contentType;
    std::string body;
};

struct WebLimits {
    // HTTP and WebSocket together; more are closed at once. A browser keeps up to six
    // page sockets open for a while beside its WebSocket, and a room holds 40 players.
    size_t maxSockets = 320;
    size_t maxRequestBytes = 8192; // an HTTP request's head; a body is refused
    size_t maxMessageBytes = 2048; // one WebSocket message
    double messagesPerSecond = 20; // per socket, with a burst of `messageBurst`
    double messageBurst = 40;
    double requestSeconds = 10;      // to send a whole request, or the next one on a kept socket
    size_t maxQueuedBytes = 1 << 20; // unsent to one socket; a reader that slow is closed
};

struct WebSettings {
    std::map<std::string, WebFile> files; // by path: "/", "/kalova.js"
    std::string socketPath = "/ws";
    // Sent with every file (the Content-Security-Policy, for one).
    std::vector<std::pair<std::string, std::string>> headers;
    WebLimits limits;
};

using SocketId = uint32_t;

enum class WebEventKind : uint8_t { Opened, Message, Closed };

struct WebEvent {
    WebEventKind kind = WebEventKind::Message;
    SocketId socket = 0;
    std::string text;    // the message, for Message
    std::string address; // the browser's, for Opened
};

class WebServer {
public:
    WebServer(WebSettings settings, std::function<void()> wake);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Listens on TCP; false, with the reason, when the address cannot be bound.
    [[nodiscard]] bool Start(const std::string& address, uint16_t port, std::string& error);
    // Closes every socket and the listener; nothing is served after it returns.
    void Stop();
    bool Running() const;
    uint16_t Port() const;

    // What happened since the last call, in order.
    void Poll(std::vector<WebEvent>& events);
    // Queues a text message; a socket that is gone is ignored.
    void Send(SocketId socket, const std::string& text);
    void Close(SocketId socket);
    // WebSockets open now.
    size_t OpenSockets() const;

    struct Impl; // opaque: the sockets' side

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace web

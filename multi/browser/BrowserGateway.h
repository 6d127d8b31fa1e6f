#pragma once
// The host's door for browsers: the transport its server listens on, made of
// the game's own listener (ENet) and a web server on the same address and
// port number (TCP), which serves the page and carries the browsers' JSON.
// Each browser that joins becomes a BrowserDevice, a peer of this transport,
// so the server seats and judges it as it does a device. The page is served
// only while this transport lives, which is while the host's room is open.
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "multi/browser/BrowserDevice.h"
#include "multi/browser/BrowserMessage.h"
#include "net/Transport.h"
#include "web/WebServer.h"

namespace net {
class Session;
}

namespace kalova::browser {

class BrowserGateway : public net::Transport {
public:
    // Browser peers are numbered from here, above any peer of the game's own listener.
    static constexpr net::PeerId kFirstBrowserPeer = 0x80000000u;

    BrowserGateway(std::unique_ptr<net::Transport> devices, const std::string& address, uint16_t port,
                   web::WebLimits limits = {});
    ~BrowserGateway() override;

    void Service(double now, std::vector<net::TransportEvent>& events) override;
    [[nodiscard]] bool Send(net::PeerId peer, std::span<const uint8_t> packet) override;
    void Disconnect(net::PeerId peer) override;
    void Flush() override { devices_->Flush(); }

    // "http://ADDRESS:PORT/", or "" when no page could be served.
    const std::string& PageAddress() const { return pageAddress_; }

private:
    struct Browser {
        web::SocketId socket = 0;
        net::PeerId peer = 0; // 0 until it joined
        std::string token;
        std::string language = "en";
        std::unique_ptr<BrowserDevice> device;
        bool named = false;
        bool changed = false; // the server sent this device something since its view was made
        std::string shown;    // the last view sent, so only changes go out
    };

    void OnMessage(Browser& browser, const std::string& text);
    void Join(Browser& browser, const BrowserRequest& request);
    void Refuse(Browser& browser, const std::string& reason);
    void ToServer(Browser& browser, std::vector<std::vector<uint8_t>> packets);
    void Leave(Browser& browser);
    // The answer the page gave, as its player's command.
    static std::vector<std::vector<uint8_t>> Answer(const BrowserDevice& device, const BrowserRequest& request);
    // Names the player once the server has seated it, as a device does.
    void NameOnceSeated(Browser& browser);
    void ShowView(Browser& browser);
    Browser* ByPeer(net::PeerId peer);

    std::unique_ptr<net::Transport> devices_;
    std::unique_ptr<web::WebServer> web_;
    std::string pageAddress_;
    std::map<web::SocketId, Browser> browsers_;
    std::vector<net::TransportEvent> pending_; // for the server, at its next Service
    std::vector<web::WebEvent> webEvents_;
    net::PeerId nextPeer_ = kFirstBrowserPeer;
};

} // namespace kalova::browser

#include "multi/browser/BrowserGateway.h"

#include <random>
#include "engine/Log.h"
#include "engine/LoopWake.h"
#include "multi/browser/BrowserPage.h"
#include "multi/browser/BrowserView.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyNames.h"
#include "multi/lobby/LobbyPlayer.h"
#include "net/NetClass.h"

namespace kalova::browser {

namespace {

constexpr size_t kTokenHexDigits = 24;
// What a browser's token becomes in its hello: browsers' tokens are a space
// of their own, so no page can take the seat of a game device.
constexpr const char* kTokenPrefix = "web-";

std::string NewToken() {
    std::random_device entropy;
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (size_t i = 0; i < kTokenHexDigits; ++i) token += hex[entropy() % 16];
    return token;
}

bool IsOurToken(const std::string& token) {
    if (token.size() != kTokenHexDigits) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool Blank(const std::string& name) { return name.find_first_not_of(" \t\r\n") == std::string::npos; }

net::TransportEvent Event(net::TransportEventKind kind, net::PeerId peer) {
    net::TransportEvent event;
    event.kind = kind;
    event.peer = peer;
    return event;
}

net::Session* HostSession() {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    return lobby ? lobby->Session() : nullptr;
}

} // namespace

BrowserGateway::BrowserGateway(std::unique_ptr<net::Transport> devices, const std::string& address, uint16_t port,
                               web::WebLimits limits)
    : devices_(std::move(devices)) {
    web::WebSettings settings;
    settings.files = PageFiles();
    settings.headers = PageHeaders();
    settings.limits = limits;
    web_ = std::make_unique<web::WebServer>(std::move(settings), [] { engine::LoopWake::Wake(); });
    std::string error;
    if (web_->Start(address, port, error)) {
        pageAddress_ = "http://" + address + ":" + std::to_string(web_->Port()) + "/";
        engine::Log::Write("Browsers join at " + pageAddress_);
    } else {
        engine::Log::Write("No page for browsers on " + address + ":" + std::to_string(port) + ": " + error);
        web_.reset();
    }
}

BrowserGateway::~BrowserGateway() = default;

BrowserGateway::Browser* BrowserGateway::ByPeer(net::PeerId peer) {
    for (auto& [socket, browser] : browsers_)
        if (browser.peer == peer) return &browser;
    return nullptr;
}

void BrowserGateway::Service(double now, std::vector<net::TransportEvent>& events) {
    devices_->Service(now, events);
    if (!web_) return;
    webEvents_.clear();
    web_->Poll(webEvents_);
    for (web::WebEvent& event : webEvents_) {
        switch (event.kind) {
        case web::WebEventKind::Opened: browsers_[event.socket].socket = event.socket; break;
        case web::WebEventKind::Message: {
            auto found = browsers_.find(event.socket);
            if (found != browsers_.end()) OnMessage(found->second, event.text);
            break;
        }
        case web::WebEventKind::Closed: {
            auto found = browsers_.find(event.socket);
            if (found == browsers_.end()) break;
            if (found->second.peer)
                pending_.push_back(Event(net::TransportEventKind::Disconnected, found->second.peer));
            browsers_.erase(found);
            break;
        }
        }
    }
    for (auto& [socket, browser] : browsers_) {
        NameOnceSeated(browser);
        ShowView(browser);
    }
    for (auto& event : pending_) events.push_back(std::move(event));
    pending_.clear();
}

void BrowserGateway::OnMessage(Browser& browser, const std::string& text) {
    std::string error;
    auto request = ReadBrowserRequest(text, error);
    if (!request) {
        // A page of this host never sends such a thing: whoever did is not playing fair.
        engine::Log::Write("Browser message refused (" + error + "); socket closed");
        web_->Close(browser.socket);
        return;
    }
    switch (request->kind) {
    case RequestKind::Join: Join(browser, *request); break;
    case RequestKind::Ready:
        if (browser.device) ToServer(browser, browser.device->SetReady(request->ready));
        break;
    case RequestKind::Answer: break;
    case RequestKind::Leave: Leave(browser); break;
    }
}

void BrowserGateway::Join(Browser& browser, const BrowserRequest& request) {
    if (browser.device) return; // one player a page
    if (request.version != kProtocolVersion) {
        Refuse(browser, "version");
        return;
    }
    if (Blank(request.name)) {
        Refuse(browser, "name");
        return;
    }
    net::Session* session = HostSession();
    if (!session) {
        Refuse(browser, "closed");
        return;
    }
    browser.token = IsOurToken(request.token) ? request.token : NewToken();
    if (!request.language.empty()) browser.language = request.language;
    net::HelloMessage hello = session->GetCatalog().Signature();
    hello.token = kTokenPrefix + browser.token;
    browser.device = std::make_unique<BrowserDevice>(std::move(hello), request.name);
    browser.peer = nextPeer_++;
    pending_.push_back(Event(net::TransportEventKind::Connected, browser.peer));
    ToServer(browser, browser.device->Connected());
    web_->Send(browser.socket, WelcomeReply(browser.token));
}

void BrowserGateway::Refuse(Browser& browser, const std::string& reason) {
    web_->Send(browser.socket, RefusedReply(reason));
    web_->Close(browser.socket);
}

void BrowserGateway::ToServer(Browser& browser, std::vector<std::vector<uint8_t>> packets) {
    for (auto& packet : packets) {
        net::TransportEvent event = Event(net::TransportEventKind::Received, browser.peer);
        event.data = std::move(packet);
        pending_.push_back(std::move(event));
    }
}

void BrowserGateway::Leave(Browser& browser) {
    if (browser.peer) pending_.push_back(Event(net::TransportEventKind::Disconnected, browser.peer));
    browser.peer = 0;
    browser.device.reset();
    web_->Close(browser.socket);
}

bool BrowserGateway::Send(net::PeerId peer, std::span<const uint8_t> packet) {
    if (peer < kFirstBrowserPeer) return devices_->Send(peer, packet);
    Browser* browser = ByPeer(peer);
    if (!browser || !browser->device) return false;
    ToServer(*browser, browser->device->Receive(packet));
    if (!browser->device->Refused().empty()) {
        Refuse(*browser, RefuseReasonName(browser->device->RefuseReason()));
    }
    return true;
}

void BrowserGateway::Disconnect(net::PeerId peer) {
    if (peer < kFirstBrowserPeer) {
        devices_->Disconnect(peer);
        return;
    }
    Browser* browser = ByPeer(peer);
    if (!browser) return;
    pending_.push_back(Event(net::TransportEventKind::Disconnected, peer));
    browser->peer = 0;
    browser->device.reset();
    web_->Close(browser->socket);
}

void BrowserGateway::NameOnceSeated(Browser& browser) {
    if (!browser.device || browser.named) return;
    net::Session* session = HostSession();
    if (!session) return;
    for (uint32_t netId : browser.device->Owned()) {
        net::NetObject* object = session->Find(netId);
        if (!object) continue;
        for (net::NetBehaviour* part : object->Parts()) {
            auto* row = dynamic_cast<LobbyPlayer*>(part);
            if (!row) continue;
            browser.device->SetLobbyPlayer(netId);
            // A device's row asks for a colour and gives its name, unique on this host.
            std::string name = UniqueName(FitName(browser.device->Name()), [&](const std::string& candidate) {
                for (LobbyPlayer* other : LobbyManager::s_Singleton->Players())
                    if (other != row && other->playerName.Get() == candidate) return true;
                return false;
            });
            net::Writer none, named;
            (void)net::WriteArgs(named, net::Name{name});
            ToServer(browser, browser.device->Command(netId, LobbyPlayer::kCmdColorChange, none));
            ToServer(browser, browser.device->Command(netId, LobbyPlayer::kCmdNameChanged, named));
            browser.named = true;
            return;
        }
    }
}

void BrowserGateway::ShowView(Browser& browser) {
    if (!browser.device || !browser.device->Welcomed()) return;
    std::string view = ViewOf(*browser.device);
    if (view.empty() || view == browser.shown) return;
    browser.shown = view;
    web_->Send(browser.socket, view);
}

} // namespace kalova::browser

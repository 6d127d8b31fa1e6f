/*
 * Lets browsers take part in the host's session beside the devices of the transport it wraps.
 * Service passes on that transport's events, then turns what the web sockets bring into the same
 * kind of events: a join becomes a connected peer, and the packets of its BrowserDevice become
 * received ones, all queued in pending_ until the end of the pass. Send goes the other way,
 * feeding a server packet to the BrowserDevice, queuing its answers and marking the page for a new
 * view. Peer numbers below kFirstBrowserPeer go to the wrapped transport, the others to browsers.
 */
#include "multi/browser/BrowserGateway.h"

#include <random>
#include "engine/Log.h"
#include "engine/LoopWake.h"
#include "multi/browser/BrowserPage.h"
#include "multi/browser/BrowserView.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyNames.h"
#include "multi/lobby/LobbyPlayer.h"
#include "multi/play/GamePlayer.h"
#include "multi/play/MultiPlayScript.h"
#include "multi/play/PlayerInfo.h"
#include "net/NetClass.h"

namespace kalova::browser {

namespace {

constexpr size_t kTokenHexDigits = 24;
// What a browser's token becomes in its hello: browsers' tokens are a space
// of their own, so no page can take the seat of a game device.
constexpr const char* kTokenPrefix = "web-";

// The range of random_device divides evenly by 16, so the remainder favours no digit; 24 digits of
// 4 bits make 96 bits.
std::string NewToken() {
    std::random_device entropy;
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (size_t i = 0; i < kTokenHexDigits; ++i) token += hex[entropy() % 16];
    return token;
}

// Accepts just the form NewToken writes: 24 characters, each a digit or a to f in lower case. An
// empty or otherwise shaped token makes Join draw a new one.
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

int QuestionNow() { return MultiPlayScript::Instance ? MultiPlayScript::Instance->v_intQuestionNo.Get() : 0; }

// The part of type P of an object this device controls, and its network id.
template <class P>
P* OwnedPart(const BrowserDevice& device, uint32_t* netId = nullptr) {
    net::Session* session = HostSession();
    if (!session) return nullptr;
    // The set is ordered, so the lowest matching id wins. An id the session has no object for is
    // passed over, and netId is left alone when nothing matches.
    for (uint32_t id : device.Owned()) {
        net::NetObject* object = session->Find(id);
        if (!object) continue;
        for (net::NetBehaviour* part : object->Parts())
            if (auto* found = dynamic_cast<P*>(part)) {
                if (netId) *netId = id;
                return found;
            }
    }
    return nullptr;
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
        // With web_ empty, Service passes on the devices' events alone and no browser is ever
        // entered, so the other uses of web_ are not reached.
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
            // A browser that has left or was disconnected holds peer 0 by now, so the server does
            // not hear of the same departure twice.
            if (found->second.peer)
                pending_.push_back(Event(net::TransportEventKind::Disconnected, found->second.peer));
            browsers_.erase(found);
            break;
        }
        }
    }
    // Naming goes first: it gives the device its player id before the view is made, and its
    // commands land in pending_ in time to go out below.
    for (auto& [socket, browser] : browsers_) {
        if (!browser.changed) continue;
        browser.changed = false;
        NameOnceSeated(browser);
        ShowView(browser);
    }
    // Besides this pass's events, pending_ holds what Send and Disconnect queued since the last
    // one, in the order it happened.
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
        // Before a Join and after a Leave there is no device, and the request is dropped.
        if (browser.device) ToServer(browser, browser.device->SetReady(request->ready));
        break;
    case RequestKind::Answer:
        if (browser.device) ToServer(browser, Answer(*browser.device, *request));
        break;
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
    // The page gets this token back in the welcome; sending it again in a later Join gives the
    // same hello token, 28 characters long with the prefix.
    browser.token = IsOurToken(request.token) ? request.token : NewToken();
    if (!request.language.empty()) browser.language = request.language;
    net::HelloMessage hello = session->GetCatalog().Signature();
    hello.token = kTokenPrefix + browser.token;
    browser.device =
        std::make_unique<BrowserDevice>(std::move(hello), request.name, LobbyManager::s_Singleton->lobbyScene);
    // ToServer stamps packets with browser.peer, so the number is set first. The Connected event
    // is queued before the hello, so that the server knows the peer by the time its first packet
    // arrives.
    browser.peer = nextPeer_++;
    pending_.push_back(Event(net::TransportEventKind::Connected, browser.peer));
    ToServer(browser, browser.device->Connected());
    web_->Send(browser.socket, WelcomeReply(browser.token));
}

void BrowserGateway::Refuse(Browser& browser, const std::string& reason) {
    web_->Send(browser.socket, RefusedReply(reason));
    web_->Close(browser.socket);
}

// Packets wait in pending_ for the hand-over in Service, so a server in the middle of a Send does
// not get the answer while still in that call.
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
    // Noted before the packet is taken in, so the page hears of a refusal once, when it happens,
    // and not again with each later packet.
    bool told = !browser->device->Refused().empty();
    ToServer(*browser, browser->device->Receive(packet, QuestionNow()));
    // Whatever the server tells a device may change what its page shows: the loop comes round at once to show it.
    browser->changed = true;
    engine::LoopWake::Wake();
    if (!told && !browser->device->Refused().empty())
        Refuse(*browser, RefuseReasonName(browser->device->RefuseReason()));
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
    // A peer number and a device are set and cleared together, so a browser found by its number
    // has a device. The refusal has to be read before the reset below destroys it.
    bool refused = !browser->device->Refused().empty(); // the page was told why already
    browser->peer = 0;
    browser->device.reset();
    // Otherwise the host let this player go (the lobby's remove button): the page must not come straight back.
    if (!refused) Refuse(*browser, "kicked");
}

std::vector<std::vector<uint8_t>> BrowserGateway::Answer(const BrowserDevice& device, const BrowserRequest& request) {
    uint32_t netId = 0;
    if (!OwnedPart<GamePlayer>(device, &netId)) return {};
    net::Writer args;
    // The digits decide both the arguments here and the call id below, and the two must agree.
    // Question 7 with digits 42 goes out as kCmdAnswerTyped with 7 and the text 42; without
    // digits, option 2 goes out as kCmdAnswerOption with 7 and 2.
    bool written = request.digits.empty() ? net::WriteArgs(args, int32_t(request.question), int32_t(request.option))
                                          : net::WriteArgs(args, int32_t(request.question), net::Name{request.digits});
    if (!written) return {};
    return device.Command(netId, request.digits.empty() ? GamePlayer::kCmdAnswerOption : GamePlayer::kCmdAnswerTyped,
                          args);
}

void BrowserGateway::NameOnceSeated(Browser& browser) {
    if (!browser.device) return;
    if (auto* info = OwnedPart<PlayerInfo>(*browser.device)) browser.device->SetPlayerId(info->playerId.Get());
    // A player back in a running match has its name and colour already.
    if (browser.named || browser.device->Scene() != LobbyManager::s_Singleton->lobbyScene) return;
    uint32_t netId = 0;
    LobbyPlayer* row = OwnedPart<LobbyPlayer>(*browser.device, &netId);
    // Not seated yet: named stays false, so the next change tries again.
    if (!row) return;
    browser.device->SetLobbyPlayer(netId);
    // A device's row asks for a colour and gives its name, unique on this host.
    std::string name = UniqueName(FitName(browser.device->Name()), [&](const std::string& candidate) {
        // The browser's own row is left out, or it would clash with a name it already holds.
        for (LobbyPlayer* other : LobbyManager::s_Singleton->Players())
            if (other != row && other->playerName.Get() == candidate) return true;
        return false;
    });
    net::Writer none, named;
    (void)net::WriteArgs(named, net::Name{name});
    if (row->playerColor.Get() == LobbyPlayer::kNoColor)
        ToServer(browser, browser.device->Command(netId, LobbyPlayer::kCmdColorChange, none));
    ToServer(browser, browser.device->Command(netId, LobbyPlayer::kCmdNameChanged, named));
    browser.named = true;
}

void BrowserGateway::ShowView(Browser& browser) {
    if (!browser.device || !browser.device->Welcomed()) return;
    std::string view = ViewOf(*browser.device);
    // The same view is not sent twice in a row, so server packets that alter nothing on the page
    // cost no message.
    if (view.empty() || view == browser.shown) return;
    browser.shown = view;
    web_->Send(browser.socket, view);
}

} // namespace kalova::browser

/*
 * Turns the server's packets into a little state and the packets to answer with. Nothing is sent
 * from here: Connected, Receive, SetReady and Command return packets, and the caller passes them
 * on. A Welcome or a SceneChange leads through SceneReady, which reports the scene and, in the
 * lobby, asks for the one player. Spawn, Owner and Destroy keep owned_, which Command consults
 * before it writes a call, while the host's client calls fill play_.
 */
#include "multi/browser/BrowserDevice.h"

#include "multi/play/MultiPlayScript.h"

namespace kalova::browser {

namespace {

void Append(std::vector<std::vector<uint8_t>>& out, std::optional<std::vector<uint8_t>> packet) {
    if (packet) out.push_back(std::move(*packet));
}

} // namespace

std::vector<std::vector<uint8_t>> BrowserDevice::Connected() {
    std::vector<std::vector<uint8_t>> out;
    Append(out, net::Encode(net::MessageType::Hello, hello_));
    return out;
}

std::vector<std::vector<uint8_t>> BrowserDevice::SceneReady(const std::string& scene) {
    scene_ = scene;
    std::vector<std::vector<uint8_t>> out;
    Append(out, net::Encode(net::MessageType::SceneReady, net::SceneMessage{scene}));
    // Like a device, its one player joins as soon as it has the lobby.
    if (scene == lobbyScene_ && !askedForPlayer_) {
        // Set once and not cleared on a scene change, so coming back to the lobby after a match
        // asks for no second player. A device welcomed into a running match first asks when it
        // reaches the lobby.
        askedForPlayer_ = true;
        Append(out, net::Encode(net::MessageType::AddPlayer, net::AddPlayerMessage{0}));
    }
    return out;
}

// Header and arguments come from one reader and must be read in the order they were written, even
// those not used here. A handled call with an argument missing changes nothing.
void BrowserDevice::OnClientCall(std::span<const uint8_t> payload, int questionNow) {
    net::Reader r(payload);
    net::CallHeader h;
    if (!h.Serialize(r)) return;
    std::string id, name;
    int32_t number = 0, other = 0;
    switch (h.callId) {
    case MultiPlayScript::kRpcDisplayCorrectPlayer:
        if (r.String(id, net::TextKind::Text) && r.String(name, net::TextKind::Text)) {
            play_.correctName = name;
            play_.correctQuestion = questionNow;
        }
        break;
    case MultiPlayScript::kRpcAnswerWrong:
        // playerId_ stays empty until SetPlayerId is called, and until then no wrong answer is
        // taken as this device's own.
        if (r.String(id, net::TextKind::Text) && !playerId_.empty() && id == playerId_)
            play_.missedQuestion = questionNow;
        break;
    case MultiPlayScript::kRpcQuestionClosed:
        if (r.Int(number)) play_.closedQuestion = number;
        break;
    case MultiPlayScript::kRpcSetGameOver:
        if (r.String(id, net::TextKind::Text) && r.String(name, net::TextKind::Text) && r.Int(other)) {
            play_.over = true;
            play_.winner = name;
        }
        break;
    default: break;
    }
}

std::vector<std::vector<uint8_t>> BrowserDevice::Receive(std::span<const uint8_t> packet, int questionNow) {
    auto frame = net::ParseFrame(packet);
    if (!frame) return {};
    switch (static_cast<net::MessageType>(frame->type)) {
    case net::MessageType::Welcome: {
        net::WelcomeMessage m;
        // A repeated Welcome is ignored, so the scene is not reported again for it.
        if (welcomed_ || !net::Decode(frame->payload, m)) return {};
        welcomed_ = true;
        // Into the lobby, or into a running match the device comes back to.
        return SceneReady(m.scene);
    }
    case net::MessageType::Refuse: {
        net::RefuseMessage m;
        if (net::Decode(frame->payload, m)) {
            refuseReason_ = static_cast<net::RefuseReason>(m.reason);
            // The gateway takes a non-empty text as the sign of a refusal, so an empty one from
            // the server needs a word in its place.
            refused_ = m.text.empty() ? "refused" : m.text;
        }
        return {};
    }
    case net::MessageType::SceneChange: {
        net::SceneMessage m;
        if (!net::Decode(frame->payload, m)) return {};
        if (m.scene == lobbyScene_) play_ = {}; // a match is over: the next starts afresh
        return SceneReady(m.scene);
    }
    case net::MessageType::ClientCall: OnClientCall(frame->payload, questionNow); return {};
    case net::MessageType::Spawn: {
        net::Reader r(frame->payload);
        net::SpawnHeader h;
        if (h.Serialize(r) && h.owned) owned_.insert(h.netId);
        return {};
    }
    case net::MessageType::Owner: {
        net::FlagMessage m;
        if (!net::Decode(frame->payload, m)) return {};
        if (m.flag)
            owned_.insert(m.netId);
        else
            owned_.erase(m.netId);
        return {};
    }
    case net::MessageType::Destroy: {
        net::ObjectMessage m;
        if (net::Decode(frame->payload, m)) {
            owned_.erase(m.netId);
            // 0 means no seat in the lobby, and SetReady then makes no packet.
            if (m.netId == lobbyPlayer_) lobbyPlayer_ = 0;
        }
        return {};
    }
    default: return {};
    }
}

std::vector<std::vector<uint8_t>> BrowserDevice::SetReady(bool ready) const {
    std::vector<std::vector<uint8_t>> out;
    if (lobbyPlayer_) Append(out, net::Encode(net::MessageType::Ready, net::FlagMessage{lobbyPlayer_, ready}));
    return out;
}

std::vector<std::vector<uint8_t>> BrowserDevice::Command(uint32_t netId, uint32_t callId,
                                                         const net::Writer& args) const {
    std::vector<std::vector<uint8_t>> out;
    // A failed write of the arguments, or an object this device does not control, ends here with
    // no packet.
    if (!args.Ok() || !owned_.count(netId)) return out;
    net::MessageWriter w(net::MessageType::Command);
    net::CallHeader h{callId, netId};
    if (!h.Serialize(w)) return out;
    w.Raw(args.Bytes());
    Append(out, w.Finish());
    return out;
}

} // namespace kalova::browser

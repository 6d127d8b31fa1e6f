#include "multi/browser/BrowserView.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyPlayer.h"
#include "multi/lobby/PlayerMark.h"

namespace kalova::browser {

namespace {

using nlohmann::json;

std::string Hex(const net::Color& c) {
    auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// Names from peers may hold anything: JSON escapes it, and a broken UTF-8 byte is replaced rather than refused.
std::string Dump(const json& message) { return message.dump(-1, ' ', false, json::error_handler_t::replace); }

// The lobby colour's place in the palette: the page draws that colour's shape beside it, as the game does.
int ShapeOf(const net::Color& colour) {
    for (size_t i = 0; i < LobbyPlayer::Colors.size(); ++i)
        if (LobbyPlayer::Colors[i] == colour) return int(i);
    return 0;
}

json LobbyView(const BrowserDevice& device, LobbyManager& lobby) {
    std::vector<LobbyPlayer*> rows = lobby.Players();
    std::sort(rows.begin(), rows.end(), [](LobbyPlayer* a, LobbyPlayer* b) { return a->Slot() < b->Slot(); });
    json players = json::array();
    for (LobbyPlayer* row : rows) {
        if (row->playerName.Get().empty()) continue; // not named yet
        players.push_back({{"name", row->playerName.Get()},
                           {"colour", Hex(row->playerColor.Get())},
                           {"shape", ShapeOf(row->playerColor.Get())},
                           {"mark", PlayerMark(row->Slot())},
                           {"ready", row->ReadyToBegin()},
                           {"you", row->NetId() == device.LobbyPlayer()}});
    }
    return {{"type", "lobby"}, {"room", lobby.roomName}, {"players", players}};
}

} // namespace

std::string WelcomeReply(const std::string& token) {
    return Dump({{"type", "welcome"}, {"version", kProtocolVersion}, {"token", token}});
}

std::string RefusedReply(const std::string& reason) { return Dump({{"type", "refused"}, {"reason", reason}}); }

std::string RefuseReasonName(net::RefuseReason reason) {
    switch (reason) {
    case net::RefuseReason::Full: return "full";
    case net::RefuseReason::MatchStarted: return "started";
    case net::RefuseReason::OtherProtocol:
    case net::RefuseReason::OtherBuild: return "build";
    case net::RefuseReason::BadHello: break;
    }
    return "closed";
}

std::string ViewOf(const BrowserDevice& device) {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    if (!lobby || device.Scene().empty()) return "";
    if (device.Scene() == lobby->lobbyScene) return Dump(LobbyView(device, *lobby));
    return Dump({{"type", "match"}});
}

} // namespace kalova::browser

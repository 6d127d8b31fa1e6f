/*
 * Builds the JSON texts a browser receives. ViewOf picks the view by the scene the browser's
 * device is on: LobbyView reads the lobby's players, while MatchView joins the match's shared
 * values with the events this device has collected in its PlayEvents, and adds the Ranking.
 * Nothing is stored here and no game object is changed, so the same state gives the same text,
 * which is what lets the gateway compare a view with the last one sent. Each text leaves through
 * Dump, names from players included.
 */
#include "multi/browser/BrowserView.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include "multi/link/MatchLink.h"
#include "multi/link/PlayerMark.h"
#include "multi/link/RankingOrder.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyPlayer.h"
#include "multi/play/GamePlayer.h"
#include "multi/play/MultiPlayScript.h"
#include "multi/play/PlayerInfo.h"
#include "state/GameController.h"

namespace kalova::browser {

namespace {

using nlohmann::json;

// Each channel is held to 0..1 and rounded to the nearest step: 0.5 gives 128, written as 80. The
// clamp also keeps a channel at two hex digits, so the text fills the 8 bytes exactly: "#", six
// digits and the closing zero.
std::string Hex(const net::Color& c) {
    auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// Names from peers may hold anything: JSON escapes it, and a broken UTF-8 byte is replaced rather than refused.
std::string Dump(const json& message) { return message.dump(-1, ' ', false, json::error_handler_t::replace); }

// The lobby colour's place in the palette: the page draws that colour's shape beside it, as the game does.
int ShapeOf(const net::Color& colour) { return std::max(0, PlayerColorIndex(colour)); }

json LobbyView(const BrowserDevice& device, LobbyManager& lobby) {
    std::vector<LobbyPlayer*> rows = lobby.Players();
    // Sorting by slot keeps the order steady between views, so a mere reshuffle of the list does
    // not count as a change. It works on a local copy and leaves the lobby's own order alone.
    std::sort(rows.begin(), rows.end(), [](LobbyPlayer* a, LobbyPlayer* b) { return a->Slot() < b->Slot(); });
    json players = json::array();
    for (LobbyPlayer* row : rows) {
        if (row->playerName.Get().empty()) continue; // not named yet
        players.push_back({{"name", row->playerName.Get()},
                           {"colour", Hex(row->playerColor.Get())},
                           {"shape", ShapeOf(row->playerColor.Get())},
                           {"mark", MarksNeeded(rows.size()) ? PlayerMark(row->Slot()) : ""},
                           {"ready", row->ReadyToBegin()},
                           {"you", row->NetId() == device.LobbyPlayer()}});
    }
    return {{"type", "lobby"}, {"room", lobby.roomName}, {"players", players}};
}

// Takes the player's own pointer when it is set, and otherwise looks the component up on its
// network object. The result may still be null, so callers test it.
const PlayerInfo* InfoOf(const GamePlayer& player) {
    return player.playerInfo ? player.playerInfo : player.netObject.Get<PlayerInfo>();
}

// The ranking as every device derives it from the host's scores.
json Ranking(const std::string& ownId) {
    // Both lists grow together, so an index from RankingOrder into ranked also finds the player in
    // infos. A player without a PlayerInfo enters neither and gets no place.
    std::vector<const PlayerInfo*> infos;
    std::vector<RankedPlayer> ranked;
    for (const GamePlayer* player : MultiPlayScript::sGamePlayer)
        if (const PlayerInfo* info = InfoOf(*player)) {
            infos.push_back(info);
            ranked.push_back(MatchLink::Ranked(info->playerId.Get(), info->playerScore.Get()));
        }
    json ranking = json::array();
    int place = 0;
    // Places are plain positions from 1 upward, so players with equal points still get different
    // numbers, in the order RankingOrder decides.
    for (size_t index : RankingOrder(ranked)) {
        const PlayerInfo& info = *infos[index];
        const std::string& id = info.playerId.Get();
        std::string mark = MarksNeeded(infos.size()) ? MatchLink::PlayerMarkOf(id) : "";
        ranking.push_back({{"place", ++place},
                           {"name", info.playerName.Get()},
                           {"points", info.playerScore.Get()},
                           {"colour", Hex(info.playerColor.Get())},
                           {"shape", ShapeOf(info.playerColor.Get())},
                           {"mark", mark},
                           {"you", id == ownId},
                           {"away", MatchLink::IsAway(id)}});
    }
    return ranking;
}

json MatchView(const BrowserDevice& device, const MultiPlayScript& match) {
    const PlayEvents& play = device.Play();
    int number = match.v_intQuestionNo.Get();
    const PlayerInfo* own = nullptr;
    // The player's own entry is the one whose network object this device owns. Before there is
    // one, own stays null and the view shows 0 points.
    for (const GamePlayer* player : MultiPlayScript::sGamePlayer)
        if (device.Owned().count(player->netObject.NetId())) own = InfoOf(*player);
    std::string ownId = own ? own->playerId.Get() : "";
    bool over = play.over || match.v_isGameOver.Get();
    json message = nullptr;
    if (play.correctQuestion > 0)
        message = {{"kind", "correct"}, {"name", play.correctName}, {"question", play.correctQuestion}};
    // A miss on the current question replaces older news, unless that same question was answered
    // correctly. With number 5 and missedQuestion 5, a correctQuestion of 4 gives way to
    // "incorrect", but a correctQuestion of 5 stays. When neither applies the message is JSON
    // null.
    if (play.missedQuestion == number && number > 0 && play.correctQuestion != number)
        message = {{"kind", "incorrect"}, {"question", number}};
    json options = json::array();
    if (GameController::Mode() == QuestionMode::Choice)
        options = {match.v_strChoiceAnswer1.Get(), match.v_strChoiceAnswer2.Get(), match.v_strChoiceAnswer3.Get(),
                   match.v_strChoiceAnswer4.Get()};
    // Number 0 means no question yet: the text is empty and "open" is false. Later a question is
    // open until the match is over or this device saw it closed or missed.
    return {{"type", "match"},
            {"number", number},
            {"mode", int(GameController::Mode())},
            {"text", number > 0 ? match.v_strQuestion.Get() : ""},
            {"options", options},
            {"open", number > 0 && !over && play.closedQuestion != number && play.missedQuestion != number},
            {"missed", number > 0 && play.missedQuestion == number},
            {"message", message},
            {"points", own ? own->playerScore.Get() : 0},
            {"of", GameController::MaxScore()},
            {"ranking", Ranking(ownId)},
            {"over", over},
            {"winner", play.winner}};
}

} // namespace

std::string WelcomeReply(const std::string& token) {
    return Dump({{"type", "welcome"}, {"version", kProtocolVersion}, {"token", token}});
}

std::string RefusedReply(const std::string& reason) { return Dump({{"type", "refused"}, {"reason", reason}}); }

// The switch has no default, so a compiler can warn when a new reason is added. Until it gets a
// case, such a reason is told as "closed", like BadHello.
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

// The device's own scene decides, not the host's. A device on the play scene gets "" until the
// match object exists, as does one on a scene that is neither lobby nor play.
std::string ViewOf(const BrowserDevice& device) {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    if (!lobby || device.Scene().empty()) return "";
    if (device.Scene() == lobby->lobbyScene) return Dump(LobbyView(device, *lobby));
    if (device.Scene() != lobby->playScene || !MultiPlayScript::Instance) return "";
    return Dump(MatchView(device, *MultiPlayScript::Instance));
}

} // namespace kalova::browser

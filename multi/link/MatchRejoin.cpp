/*
 * Tracks which players are away and drives a dropped device's retries. On the host, session events
 * update awayOnServer_, which is sent out as it changes and replayed to a device that connects
 * mid-match; the client handlers fill away_ and the GameController settings. Separately,
 * StartReconnecting opens a window that Update, run every frame, ends by success or GiveUp. Attach
 * comes first, since sending relies on session_.
 */
#include "multi/link/MatchRejoin.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "multi/link/MatchLink.h"
#include "multi/link/MatchResume.h"
#include "multi/link/MatchSettingsRange.h"
#include "state/GameController.h"

namespace kalova {

void MatchRejoin::Attach(net::Session& session) {
    session_ = &session;
    session.Settings().rejoinWindow = kWindowSeconds;
    session.events.serverPlayersAway = [this](const std::vector<net::LobbyPlayerBase*>& players, bool away) {
        OnPlayersAway(players, away);
    };
    session.events.serverConnected = [this](net::ConnectionId id) { OnServerConnected(id); };
    session.OnClientMessage<PlayerAwayMessage>(MsgPlayerAway, [this](const PlayerAwayMessage& m) {
        if (m.away)
            away_.insert(m.playerId);
        else
            away_.erase(m.playerId);
    });
    session.OnClientMessage<MatchSettingsMessage>(MsgMatchSettings, [](const MatchSettingsMessage& m) {
        auto mode = QuestionModeFrom(m.mode);
        // One bad value drops the whole message before any setter runs, so a device never takes
        // over half of the host's settings.
        if (!mode || !IsMatchLevel(m.level) || !IsWinScore(m.winScore)) return;
        GameController::SetMode(*mode);
        GameController::SetLevel(m.level);
        GameController::SetMaxScore(m.winScore);
    });
}

void MatchRejoin::OnServerConnected(net::ConnectionId id) {
    // Outside the play scene there is no running match to catch up on, and the host's own
    // connection already has these values.
    if (engine::SceneManager::ActiveSceneName() != session_->Settings().lobby.playScene ||
        id == session_->LocalConnection())
        return;
    // A device coming (back) into a running match learns its settings and who is away now.
    Send(id, MsgMatchSettings,
         MatchSettingsMessage{ToInt(GameController::intMode), GameController::intLevel, GameController::intMaxScore});
    for (net::LobbyPlayerBase* slot : session_->ServerSlots())
        if (auto player = slot ? link_.Rows().PlayerIn(*slot) : std::nullopt;
            player && awayOnServer_.count(player->playerId))
            Tell(id, player->playerId, true);
}

void MatchRejoin::OnPlayersAway(const std::vector<net::LobbyPlayerBase*>& players, bool away) {
    for (net::LobbyPlayerBase* player : players) {
        std::optional<SeatedPlayer> seated = link_.Rows().PlayerIn(*player);
        if (!seated) continue;
        if (away)
            awayOnServer_.insert(seated->playerId);
        else
            awayOnServer_.erase(seated->playerId);
        for (net::ConnectionId id : session_->ServerConnections()) Tell(id, seated->playerId, away);
    }
    // One call covers the whole batch, so it comes after the loop.
    link_.Resume().KeepAgain();
}

void MatchRejoin::Tell(net::ConnectionId to, const std::string& playerId, bool away) {
    Send(to, MsgPlayerAway, PlayerAwayMessage{playerId, away});
}

bool MatchRejoin::StartReconnecting(double now) {
    // A repeated loss report keeps the first deadline, so failed tries cannot stretch the window.
    if (reconnecting_) return true;
    reconnecting_ = true;
    deadline_ = now + kWindowSeconds;
    nextTry_ = now; // the first try at once; the next ones a second apart
    engine::Log::Write("Lobby: the connection to the host was lost in the match; trying to get back in");
    return true;
}

void MatchRejoin::Update(double now) {
    if (!reconnecting_ || !session_) return;
    if (session_->IsClientActive()) {
        reconnecting_ = false;
        return;
    }
    // A try under way is left to finish, even past the deadline. After a loss at 100 s, quick
    // failures lead to tries about a second apart, and the first check past both 220 s and the
    // retry pause gives up.
    if (session_->IsClientConnecting() || now < nextTry_) return;
    if (now >= deadline_) {
        GiveUp();
        return;
    }
    nextTry_ = now + kRetrySeconds;
    link_.Rows().TryHostAgain();
}

void MatchRejoin::Forget() {
    away_.clear();
    awayOnServer_.clear();
}

void MatchRejoin::GiveUp() {
    reconnecting_ = false;
    away_.clear();
    link_.Rows().MatchWentOn();
}

} // namespace kalova

/*
 * Saves the running match on the host and rebuilds it from that record. Begin loads the record and
 * restores the settings, OnOwnPlayerSeated then asks for the play scene, and OnPlaySceneLoaded
 * seats the other kept players as away. PointsOf reads scores from the loaded record until Keep or
 * End drops it. Players are matched by device token throughout.
 */
#include "multi/lobby/MatchResume.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyNames.h"
#include "multi/lobby/LobbyPlayer.h"
#include "state/GameController.h"

namespace kalova {

bool MatchResume::Begin() {
    kept_ = ReadKeptMatch();
    sceneAsked_ = false;
    if (!kept_) return false;
    GameController::SetMode(*QuestionModeFrom(kept_->mode));
    GameController::SetLevel(kept_->level);
    GameController::SetMaxScore(kept_->winScore);
    lobby_.SetMaxPlayers(int32_t(kept_->maxPlayers));
    engine::Log::Write("Match: picking up the match kept after question " + std::to_string(kept_->questionNo) +
                       " with " + std::to_string(kept_->players.size()) + " player(s)");
    return true;
}

void MatchResume::OnOwnPlayerSeated() {
    // The flag lets only the first seating after Begin change the scene.
    if (!kept_ || sceneAsked_) return;
    sceneAsked_ = true;
    lobby_.Session()->ServerChangeScene(lobby_.playScene);
}

void MatchResume::OnPlaySceneLoaded() {
    if (!kept_ || !sceneAsked_) return;
    net::Session& session = *lobby_.Session();
    const std::string& own = session.Settings().deviceToken;
    for (const KeptMatch::Player& kept : kept_->players) {
        // This device's own player is seated already, so only the others get an away seat.
        if (kept.token == own) continue;
        net::NetObject* play = session.ServerSeatAway(kept.token, kept.slot, [&](net::LobbyPlayerBase& part) {
            LobbyPlayer* row = lobby_.RowOf(part);
            if (!row) return;
            row->playerName.Set(kept.name);
            row->playerId.Set(PlayerIdFor(kept.token, 0, [](const std::string&) { return false; }));
            // A negative index means no listed colour was kept: the row's colour stays as it is
            // and none is claimed. Otherwise the index is marked as held, so NextColor counts it
            // when handing out colours.
            if (kept.colour >= 0) {
                row->playerColor.Set(LobbyPlayer::Colors[size_t(kept.colour)]);
                LobbyPlayer::_colorInUse.push_back(kept.colour);
            }
        });
        if (!play) engine::Log::Write("Match: no seat for the kept player " + kept.name);
    }
}

// Gives 0 when no match is being resumed or the player's token is not in the record.
int MatchResume::PointsOf(const net::NetObject& lobbyPlayer) const {
    if (!kept_) return 0;
    std::string token = lobby_.Session()->ServerTokenOf(lobbyPlayer);
    for (const KeptMatch::Player& kept : kept_->players)
        if (kept.token == token) return kept.points;
    return 0;
}

void MatchResume::Keep(int questionNo, const std::function<int(const std::string& playerId)>& points) {
    // A new save ends the resume: from here PointsOf gives 0 and the seating steps do nothing.
    kept_.reset();
    keptQuestionNo_ = questionNo;
    // Stored for KeepAgain, which passes this same member back in; std::function allows the
    // self-assignment.
    points_ = points;
    net::Session& session = *lobby_.Session();
    KeptMatch match;
    match.keptAt = engine::WallClock::Now();
    match.mode = ToInt(GameController::Mode());
    match.level = GameController::Level();
    match.winScore = GameController::MaxScore();
    match.maxPlayers = lobby_.maxPlayers;
    match.questionNo = questionNo;
    for (net::LobbyPlayerBase* slot : session.ServerSlots()) {
        LobbyPlayer* row = slot ? lobby_.RowOf(*slot) : nullptr;
        if (!row) continue;
        std::string token = session.ServerTokenOf(row->identity);
        // A device with no token could never be told apart when it comes back.
        if (token.empty()) continue;
        match.players.push_back({token, row->playerName.Get(), LobbyPlayer::ColorIndex(row->playerColor.Get()),
                                 slot->Slot(), points(row->playerId.Get())});
    }
    KeepMatch(match);
}

void MatchResume::KeepAgain() {
    // Saves again under the last question number with the rows as they are now; does nothing
    // before the first Keep or after End.
    if (keptQuestionNo_ > 0 && points_) Keep(keptQuestionNo_, points_);
}

void MatchResume::End() {
    kept_.reset();
    keptQuestionNo_ = 0;
    points_ = nullptr;
    DropKeptMatch();
}

} // namespace kalova

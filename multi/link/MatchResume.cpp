/*
 * Carries a match across a host restart through the record that Keep writes and Begin reads. The
 * steps run in order: Begin loads kept_, OnOwnPlayerSeated asks for the play scene once, and
 * OnPlaySceneLoaded reseats the others; each later step does nothing without the one before.
 * PointsOf and QuestionNo answer from kept_ until the first Keep clears it.
 */
#include "multi/link/MatchResume.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "multi/link/MatchLink.h"
#include "multi/link/PlayerMark.h"
#include "state/GameController.h"

namespace kalova {

bool MatchResume::Begin() {
    kept_ = ReadKeptMatch();
    sceneAsked_ = false;
    if (!kept_) return false;
    GameController::SetMode(*QuestionModeFrom(kept_->mode));
    GameController::SetLevel(kept_->level);
    GameController::SetMaxScore(kept_->winScore);
    link_.Rows().SetMaxPlayers(int32_t(kept_->maxPlayers));
    engine::Log::Write("Match: picking up the match kept after question " + std::to_string(kept_->questionNo) +
                       " with " + std::to_string(kept_->players.size()) + " player(s)");
    return true;
}

void MatchResume::OnOwnPlayerSeated() {
    if (!kept_ || sceneAsked_) return;
    sceneAsked_ = true;
    link_.Session().ServerChangeScene(link_.Session().Settings().lobby.playScene);
}

void MatchResume::OnPlaySceneLoaded() {
    if (!kept_ || !sceneAsked_) return;
    net::Session& session = link_.Session();
    const std::string& own = session.Settings().deviceToken;
    for (const KeptMatch::Player& kept : kept_->players) {
        // Entries with the host's own token are skipped: its player took a slot before the scene
        // was asked for.
        if (kept.token == own) continue;
        net::NetObject* play = session.ServerSeatAway(
            kept.token, kept.slot, [&](net::LobbyPlayerBase& slot) { link_.Rows().Reseat(slot, kept); });
        if (!play) engine::Log::Write("Match: no seat for the kept player " + kept.name);
    }
}

int MatchResume::PointsOf(const net::LobbyPlayerBase& slot) const {
    if (!kept_ || !slot.Object()) return 0;
    std::string token = link_.Session().ServerTokenOf(*slot.Object());
    for (const KeptMatch::Player& kept : kept_->players)
        if (kept.token == token) return kept.points;
    return 0;
}

void MatchResume::Keep(int questionNo, const std::function<int(const std::string& playerId)>& points) {
    // From here the live match replaces the picked-up one: after resuming at question 7,
    // QuestionNo() gives 7 until this runs, then 0.
    kept_.reset();
    keptQuestionNo_ = questionNo;
    // KeepAgain calls this later, so what the callback refers to must live until End or the next
    // Keep. When KeepAgain is the caller, points_ is assigned to itself and stays as it was.
    points_ = points;
    net::Session& session = link_.Session();
    KeptMatch match;
    match.keptAt = engine::WallClock::Now();
    match.mode = ToInt(GameController::Mode());
    match.level = GameController::Level();
    match.winScore = GameController::MaxScore();
    match.maxPlayers = link_.Rows().MaxPlayers();
    match.questionNo = questionNo;
    for (net::LobbyPlayerBase* slot : session.ServerSlots()) {
        std::optional<SeatedPlayer> player = slot ? link_.Rows().PlayerIn(*slot) : std::nullopt;
        if (!player || !slot->Object()) continue;
        std::string token = session.ServerTokenOf(*slot->Object());
        // A device with no token could never be told apart when it comes back.
        if (token.empty()) continue;
        match.players.push_back(
            {token, player->name, PlayerColorIndex(player->color), slot->Slot(), points(player->playerId)});
    }
    KeepMatch(match);
}

void MatchResume::KeepAgain() {
    // The number is zero until the first Keep, so players going away right after a restart do not
    // overwrite the record being picked up.
    if (keptQuestionNo_ > 0 && points_) Keep(keptQuestionNo_, points_);
}

void MatchResume::End() {
    kept_.reset();
    // Without these resets, a player going away after the end would make KeepAgain write the match
    // back.
    keptQuestionNo_ = 0;
    points_ = nullptr;
    DropKeptMatch();
}

} // namespace kalova

#pragma once
// A host restarted in the middle of a match picks it up. After every question,
// and whenever a player goes away, comes back or is let go for good, the host
// keeps the match in its profile (KeptMatch); a host created on the
// same profile within the rejoin window goes straight back into that match
// instead of opening its lobby: the same settings, the question number going
// on, its own player with its points, and every other kept player away (with
// its name, colour, mark and points) until its device comes back with its token.
#include <functional>
#include <optional>
#include <string>
#include "multi/link/KeptMatch.h"
#include "net/LobbyPlayerBase.h"

namespace kalova {

class MatchLink;

class MatchResume {
public:
    explicit MatchResume(MatchLink& link) : link_(link) {}

    // On "create host": true when a kept match is taken up (its settings are in force now).
    bool Begin();
    bool Resuming() const { return kept_.has_value(); }
    // The host's own player is in its slot: the match screen opens.
    void OnOwnPlayerSeated();
    // The host's match screen has loaded: the other kept players take their seats, away.
    void OnPlaySceneLoaded();
    // The points a kept player had, for its play object; 0 for a player the match did not keep.
    int PointsOf(const net::LobbyPlayerBase& slot) const;
    // The question the picked-up match had reached; 0 when none is picked up.
    int QuestionNo() const { return kept_ ? kept_->questionNo : 0; }

    // After every question on the host: the match as it stands now.
    void Keep(int questionNo, const std::function<int(const std::string& playerId)>& points);
    // The players changed between questions (away, back, or gone for good): kept again as they stand, so a
    // restarted host never brings back a player whose time had run out.
    void KeepAgain();
    // The match ended (won, or the host left it): nothing to pick up any more.
    void End();

private:
    MatchLink& link_;
    std::optional<KeptMatch> kept_; // while a picked-up match waits for its first question
    bool sceneAsked_ = false;
    // What the last Keep was given, while the match runs.
    int keptQuestionNo_ = 0;
    std::function<int(const std::string& playerId)> points_;
};

} // namespace kalova

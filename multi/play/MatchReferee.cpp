/*
 * Decides what each answer is worth from the open question, the seats and their marks. Ask opens a
 * question; Judge checks an answer's number and kind, then passes it to RightAnswer or
 * WrongAnswer, which close the question when it is won or nobody is left. After a scored point the
 * caller polls NextQuestionDue and calls Ask again; after a win Ask does nothing.
 */
#include "multi/play/MatchReferee.h"
#include "engine/Random.h"

namespace kalova {

// try_emplace leaves an existing seat alone, so seating a player again cannot reset its points.
void MatchReferee::Seat(PlayerKey player, int points) { seats_.try_emplace(player, SeatState{points}); }

void MatchReferee::Leave(PlayerKey player) { seats_.erase(player); }

void MatchReferee::SetAway(PlayerKey player, bool away) {
    if (auto seat = seats_.find(player); seat != seats_.end()) seat->second.away = away;
}

void MatchReferee::Ask(int questionNo, Expected expected) {
    if (over_) return;
    questionNo_ = questionNo;
    expected_ = std::move(expected);
    open_ = true;
    // Cancels the pending time; otherwise NextQuestionDue would stay true and ask for another
    // question at each poll.
    nextAt_ = -1;
    for (auto& [key, seat] : seats_) seat.missed = false;
}

MatchReferee::Right MatchReferee::RightAnswer(PlayerKey player, double now) {
    // A player not seated before starts here with no points.
    Seat(player);
    SeatState& seat = seats_[player];
    // Late for a question already taken, or sent before the question it meets was shown.
    if (over_ || !open_ || seat.missed) return {};
    // Closed before anything else, so of two right answers the first one judged scores and the
    // second is ignored.
    open_ = false;
    ++seat.score;
    // With a win score of 10, the ninth point schedules the next question and the tenth ends the
    // match, leaving none pending.
    if (seat.score < winScore_) {
        nextAt_ = now + kNextQuestionDelay;
        return {Right::Scored, seat.score, 0};
    }
    over_ = true;
    return {Right::Won, seat.score, DrawCoins(level_)};
}

MatchReferee::Wrong MatchReferee::WrongAnswer(PlayerKey player) {
    Seat(player);
    if (over_ || !open_) return Wrong::Ignored;
    seats_[player].missed = true;
    if (!EveryoneMissed()) return Wrong::Marked;
    open_ = false;
    return Wrong::EveryoneMissed;
}

MatchReferee::Verdict MatchReferee::Judge(PlayerKey player, const Given& given, double now) {
    // An answer to another question, or of the other kind (digits for options), is no answer to this one.
    if (given.questionNo != questionNo_ || given.typed != expected_.typed) return {};
    if (IsRight(given)) {
        // IsRight looks only at the content; RightAnswer can still ignore it when the question is
        // taken or the player has already missed.
        Right r = RightAnswer(player, now);
        if (r.kind == Right::Ignored) return {};
        return {r.kind == Right::Won ? Verdict::Won : Verdict::Scored, r.score, r.coins};
    }
    switch (WrongAnswer(player)) {
    case Wrong::Ignored: return {};
    case Wrong::Marked: return {Verdict::Marked, Score(player)};
    case Wrong::EveryoneMissed: return {Verdict::EveryoneMissed, Score(player)};
    }
    return {};
}

bool MatchReferee::IsRight(const Given& given) const {
    if (given.typed != expected_.typed) return false;
    return given.typed ? given.digits == expected_.answer : given.option == expected_.answerIndex;
}

// A negative nextAt_ means no question is pending.
bool MatchReferee::NextQuestionDue(double now) const { return !over_ && nextAt_ >= 0 && now >= nextAt_; }

bool MatchReferee::CloseIfEveryoneMissed() {
    // Needed when the last player still to answer leaves or goes away, since no further answer
    // would then close the question.
    if (!open_ || !EveryoneMissed()) return false;
    open_ = false;
    return true;
}

bool MatchReferee::EveryoneMissed() const {
    bool anyoneHere = false;
    for (const auto& [key, seat] : seats_) {
        if (seat.away) continue;
        anyoneHere = true;
        if (!seat.missed) return false;
    }
    // With no seats, or all of them away, this is false, so the question stays open rather than
    // being skipped for nobody.
    return anyoneHere;
}

int MatchReferee::Score(PlayerKey player) const {
    auto seat = seats_.find(player);
    return seat == seats_.end() ? 0 : seat->second.score;
}

bool MatchReferee::Missed(PlayerKey player) const {
    auto seat = seats_.find(player);
    return seat != seats_.end() && seat->second.missed;
}

// The upper bound is exclusive: level 0 draws 10 to 19, and level 9 draws 10 to 64, which is
// kMaxCoins. Changing this range means changing that limit too, or clients refuse the coins.
int MatchReferee::DrawCoins(int level) { return engine::Random::Range(kMinCoins, 5 * level + 20); }

} // namespace kalova

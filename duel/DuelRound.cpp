/*
 * Keeps a duel's score in arrays indexed by player: right answers in this game, games won, and
 * locks on the current question. Right and Wrong update them and return the Outcome the caller
 * acts on. HistoryLine uses none of that state and only formats text.
 */
#include "duel/DuelRound.h"
#include <cstdio>
#include "engine/RichText.h"
#include "engine/WallClock.h"

namespace kalova {

void DuelRound::Reset() {
    answers_ = {};
    wins_ = {};
    locked_ = {};
}

void DuelRound::NextQuestion() { locked_ = {}; }

void DuelRound::Again() { answers_ = {}; }

DuelRound::Outcome DuelRound::Right(int player) {
    const size_t me = Index(player);
    if (locked_[me]) return Outcome::Ignored;
    // With a winning count of 10, the ninth right answer asks for the next question and the tenth
    // wins.
    if (++answers_[me] < winAt_) return Outcome::NextQuestion;
    ++wins_[me];
    return Outcome::Won;
}

DuelRound::Outcome DuelRound::Wrong(int player) {
    const size_t me = Index(player);
    if (locked_[me]) return Outcome::Ignored;
    if (calm_) return Outcome::StillOpen;
    locked_[me] = true;
    return locked_[1 - me] ? Outcome::NextQuestion : Outcome::StillOpen;
}

std::string DuelRound::HistoryLine(long long p_localSeconds, const std::string& p_name1, const std::string& p_name2,
                                   int p_won1, int p_won2) {
    engine::LocalDateTime d = engine::WallClock::Split(p_localSeconds);
    // Hours 0 and 12 both become 12, and 13 becomes 1.
    int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
    char date[40];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d %02d:%02d", d.day, d.month, d.year, hour12, d.minute);
    return "[" + std::string(date) + "]<br>" + engine::EscapeRichText(p_name1) + " vs " +
           engine::EscapeRichText(p_name2) + " (" + std::to_string(p_won1) + " : " + std::to_string(p_won2) + ")";
}

} // namespace kalova

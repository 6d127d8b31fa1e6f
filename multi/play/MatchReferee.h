#pragma once
// The server's judge of a match, with no scene and no network: what the host
// asked and what it takes as right, whether a question is open or taken, one
// right answer per question, the marks of the
// players who answered it wrongly, the next question when every connected
// player missed, the winner and the coins a win pays. The match screen turns
// the players' commands into calls here and the verdicts into replicated
// fields and client calls.
//
// A right answer closes the question at once and the next one opens a moment
// later (NextQuestionDue), so an answer still on its way for the old question
// can never take the new one; an answer carries the number of its question,
// so one meant for another question is not judged at all.
#include <map>
#include <string>
#include "multi/link/GivenAnswer.h"

namespace kalova {

class MatchReferee {
public:
    // Whatever tells the caller's players apart (the match screen uses its player objects).
    using PlayerKey = const void*;

    static constexpr int kMinCoins = 10;
    // The most any match pays: 5 × level + 19 at the highest level.
    static constexpr int kMaxCoins = 5 * 9 + 19;
    // Seconds between a right answer and the next question: longer than any
    // answer to the old question can take to arrive on a local network.
    static constexpr double kNextQuestionDelay = 0.5;

    MatchReferee() = default;
    MatchReferee(int winScore, int level) : winScore_(winScore), level_(level) {}

    // A player of the match, with the points it has (a match picked up again); seating one again changes nothing.
    void Seat(PlayerKey player, int points = 0);
    // A player gone from the network: nobody waits for its answer any more.
    void Leave(PlayerKey player);
    // A player whose device dropped and may come back: nobody waits for it, and it keeps its points.
    void SetAway(PlayerKey player, bool away);

    // What the host takes as right for a question it asks.
    struct Expected {
        bool typed = false;   // the player types digits (else taps an option)
        std::string answer;   // the digits, exactly
        int answerIndex = -1; // the option
    };
    // A new question is out: it takes answers and every mark is cleared.
    void Ask(int questionNo, Expected expected);

    using Given = GivenAnswer;

    struct Right {
        enum Kind { Ignored, Scored, Won } kind = Ignored;
        int score = 0; // the player's points after the answer
        int coins = 0; // what the win pays the winner
    };
    // A right answer, at unscaled time `now`: the first to an open question scores.
    Right RightAnswer(PlayerKey player, double now);

    enum class Wrong {
        Ignored,        // no question open to it
        Marked,         // the player is out of this question
        EveryoneMissed, // nobody is left to answer: the next question, with no winner
    };
    Wrong WrongAnswer(PlayerKey player);

    // Any answer a player gave, at unscaled time `now`, judged against the question asked.
    struct Verdict {
        enum Kind { Ignored, Marked, EveryoneMissed, Scored, Won } kind = Ignored;
        int score = 0; // the player's points after the answer
        int coins = 0; // what a win pays the winner
    };
    Verdict Judge(PlayerKey player, const Given& given, double now);
    // Whether what was given is the answer of the question asked last (open or not).
    bool IsRight(const Given& given) const;

    // The pending next question after a right answer is due at `now`.
    bool NextQuestionDue(double now) const;
    // Every connected player missed the open question (one left since): closes it.
    bool CloseIfEveryoneMissed();

    bool IsOpen() const { return open_; }
    int QuestionNo() const { return questionNo_; }
    const Expected& Asked() const { return expected_; }
    bool IsOver() const { return over_; }
    int Score(PlayerKey player) const;
    bool Missed(PlayerKey player) const;

    // What a win pays at a level: 10 up to 5 × level + 19, drawn from the shared generator.
    static int DrawCoins(int level);
    // Whether an amount is one a match can pay: a client refuses any other.
    static bool IsPayable(int coins) { return coins >= kMinCoins && coins <= kMaxCoins; }

private:
    struct SeatState {
        int score = 0;
        bool missed = false;
        bool away = false;
    };
    bool EveryoneMissed() const;

    int winScore_ = 10;
    int level_ = 0;
    bool open_ = false;
    bool over_ = false;
    int questionNo_ = 0;
    Expected expected_;
    double nextAt_ = -1; // unscaled time of the pending next question
    std::map<PlayerKey, SeatState> seats_;
};

} // namespace kalova

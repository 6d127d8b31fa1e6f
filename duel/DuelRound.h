#pragma once
// The rules of a duel, with no scene and no widgets: two players race on the
// same question; the first right answer takes it, a wrong one locks that player
// out of it, and when both are locked out the next question comes (a calm duel
// locks nobody out: a wrong answer only lets that player try again). The first
// to the winning count of right answers wins the game; games won are tallied
// until the players leave, and leaving after a won game leaves a history line.
#include <array>
#include <string>

namespace kalova {

class DuelRound {
public:
    explicit DuelRound(int winAt = 10, bool calm = false) : winAt_(winAt), calm_(calm) {}

    // A fresh duel: no right answers, no games won, nobody locked.
    void Reset();
    // A new question: both players may answer it.
    void NextQuestion();
    // Another game after a win: the right answers start again, the tally stays.
    void Again();

    enum class Outcome {
        Ignored,      // the player is locked out of this question
        NextQuestion, // the question is over: show the next one
        StillOpen,    // the other player may still answer it
        Won,          // the player's right answer won the game
    };
    Outcome Right(int player);
    Outcome Wrong(int player);

    bool IsLocked(int player) const { return locked_[Index(player)]; }
    int Answers(int player) const { return answers_[Index(player)]; }
    int Wins(int player) const { return wins_[Index(player)]; }
    int WinAt() const { return winAt_; }
    // Leaving now records a history line.
    bool HasHistory() const { return wins_[0] > 0 || wins_[1] > 0; }

    // "[dd/MM/yyyy hh:mm]<br>name1 vs name2 (won1 : won2)", the hour on the
    // 12-hour clock; the names are shown as typed, never read as markup.
    static std::string HistoryLine(long long p_localSeconds, const std::string& p_name1, const std::string& p_name2,
                                   int p_won1, int p_won2);

private:
    static size_t Index(int player) { return player == 0 ? 0 : 1; }

    int winAt_;
    bool calm_;
    std::array<int, 2> answers_{};
    std::array<int, 2> wins_{};
    std::array<bool, 2> locked_{};
};

} // namespace kalova

#pragma once
// The teacher's record of one match, kept by the host: every question asked,
// and for every player who answered it whether it was right and how long it
// took. At the end of the match it becomes the report: a CSV for a
// spreadsheet and one self-contained HTML page, both in the host's language.
#include <string>
#include <vector>

namespace kalova {

class MatchReport {
public:
    struct Answer {
        std::string player;
        bool right = false;
        double seconds = 0; // from the question being asked to the answer reaching the host
    };
    struct Question {
        int number = 0;
        std::string text, expected;
        std::string scoredBy; // "" when nobody took it
        std::vector<Answer> answers;
    };
    struct Player {
        std::string name;
        int points = 0;
    };

    void Begin(const std::string& room);
    // A question goes out at `now` (seconds on the host's clock).
    void Ask(const std::string& text, const std::string& expected, double now);
    void Answered(const std::string& player, bool right, double now);
    // The final ranking, best first.
    void Finish(std::vector<Player> ranking) { ranking_ = std::move(ranking); }

    const std::string& Room() const { return room_; }
    const std::vector<Question>& Questions() const { return questions_; }
    const std::vector<Player>& Ranking() const { return ranking_; }

    // Per player: the share of its answers that were right, and its median answer time.
    struct PlayerFigures {
        int answers = 0, right = 0;
        double medianSeconds = 0;
    };
    PlayerFigures FiguresOf(const std::string& player) const;
    // Questions by how few got them right (then how slowly): the hardest first.
    std::vector<const Question*> Hardest(size_t count) const;
    static double Median(std::vector<double> values);

private:
    std::string room_;
    std::vector<Question> questions_;
    std::vector<Player> ranking_;
    double askedAt_ = 0;
};

} // namespace kalova

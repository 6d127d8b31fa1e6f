#pragma once
// The teacher's record of one match, kept by the host: every question asked
// (with its form, which only the host knows), and for every player who
// answered it whether it was right and how long it took. At the end of the
// match it becomes the report: a CSV for a spreadsheet and one
// self-contained HTML page, both in the host's language.
#include <string>
#include <vector>
#include "multi/report/AnswerFigures.h"

namespace kalova {

class MatchReport {
public:
    // A player as the teacher knows it: its name in the match and its device's tag
    // (DeviceTag), so two children of one name on two devices stay apart.
    struct Who {
        std::string name;
        std::string device;
        bool operator==(const Who&) const = default;
    };
    struct Answer {
        Who player;
        bool right = false;
        double seconds = 0; // from the question being asked to the answer reaching the host
    };
    struct Question {
        int number = 0;
        std::string text, expected; // text in the game's rich text, as asked
        int form = -1;              // the question form; -1 for a memorize string
        std::string scoredBy;       // "" when nobody took it
        std::vector<Answer> answers;
    };
    struct Player {
        Who who;
        int points = 0;
    };

    // `when` is the wall-clock time the match started ("YYYY-MM-DD HH:MM:SS").
    void Begin(const std::string& room, const std::string& when);
    // A question goes out at `now` (seconds on the host's clock).
    void Ask(const std::string& text, const std::string& expected, int form, double now);
    void Answered(const Who& player, bool right, double now);
    // The final ranking, best first.
    void Finish(std::vector<Player> ranking) { ranking_ = std::move(ranking); }

    const std::string& Room() const { return room_; }
    const std::string& When() const { return when_; }
    const std::vector<Question>& Questions() const { return questions_; }
    const std::vector<Player>& Ranking() const { return ranking_; }

    AnswerFigures FiguresOf(const Who& player) const;
    // Questions by how few got them right (then how slowly): the hardest first.
    std::vector<const Question*> Hardest(size_t count) const;

private:
    std::string room_, when_;
    std::vector<Question> questions_;
    std::vector<Player> ranking_;
    double askedAt_ = 0;
};

} // namespace kalova

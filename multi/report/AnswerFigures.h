#pragma once
// A player's answers summed up for the teacher: how many, how many right and
// the median time. The match page, the class page and both CSVs write these
// figures through the same texts, so one child reads the same everywhere.
#include <optional>
#include <string>
#include <vector>

namespace kalova {

class AnswerFigures {
public:
    void Add(bool right, double seconds);
    void Add(const AnswerFigures& other);

    int Answers() const { return int(seconds_.size()); }
    int Right() const { return right_; }
    // Rounded as the progress screen rounds (2 of 3 is 67); none without answers.
    std::optional<int> Percent() const;
    std::optional<double> MedianSeconds() const;

private:
    int right_ = 0;
    std::vector<double> seconds_;
};

// The median of `values`; none when there are none.
std::optional<double> Median(std::vector<double> values);

// "67%" or "–"; "2.50 s" or "–". For people: the pages.
std::string ShareText(const AnswerFigures& figures);
std::string MedianText(std::optional<double> seconds);
// "67" or "", "2.50" or "": a spreadsheet's empty cell where there is no figure.
std::string ShareCell(const AnswerFigures& figures);
std::string SecondsCell(std::optional<double> seconds);

} // namespace kalova

/*
 * Sums up answers as a count of right ones and a list of times, and turns both into texts. An
 * answer adds its time whether right or wrong, so the list's length is the answer count; an empty
 * list gives no figure, which becomes an empty cell or a dash.
 */
#include "multi/report/AnswerFigures.h"
#include <algorithm>
#include <cstdio>
#include "progress/ProgressStats.h"

namespace kalova {

void AnswerFigures::Add(bool right, double seconds) {
    right_ += right;
    seconds_.push_back(seconds);
}

void AnswerFigures::Add(const AnswerFigures& other) {
    right_ += other.right_;
    // The times themselves are joined, because the median of the whole can't be had from two
    // medians.
    seconds_.insert(seconds_.end(), other.seconds_.begin(), other.seconds_.end());
}

std::optional<int> AnswerFigures::Percent() const {
    if (seconds_.empty()) return std::nullopt;
    return Tally{Answers(), right_, 0}.Percent();
}

std::optional<double> AnswerFigures::MedianSeconds() const { return Median(seconds_); }

std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    // `values` is a copy, so sorting leaves the caller's order alone. 4, 1, 3, 2 gives (2 + 3) / 2
    // = 2.5; 5, 1, 3 gives 3.
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string SecondsCell(std::optional<double> seconds) {
    if (!seconds) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *seconds);
    return text;
}

std::string ShareCell(const AnswerFigures& figures) {
    const std::optional<int> percent = figures.Percent();
    return percent ? std::to_string(*percent) : "";
}

std::string ShareText(const AnswerFigures& figures) {
    const std::string cell = ShareCell(figures);
    return cell.empty() ? "\u2013" : cell + "%";
}

std::string MedianText(std::optional<double> seconds) { return seconds ? SecondsCell(seconds) + " s" : "\u2013"; }

} // namespace kalova

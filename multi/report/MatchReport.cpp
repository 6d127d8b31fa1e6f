/*
 * Records a match question by question and works out figures from the stored answers on request.
 * Begin empties the record, Ask opens a question and notes its time, and Answered files under the
 * latest question, so calls must come in that order.
 */
#include "multi/report/MatchReport.h"
#include <algorithm>

namespace kalova {

void MatchReport::Begin(const std::string& room) {
    room_ = room;
    questions_.clear();
    ranking_.clear();
}

void MatchReport::Ask(const std::string& text, const std::string& expected, double now) {
    questions_.push_back({int(questions_.size()) + 1, text, expected, "", {}});
    askedAt_ = now;
}

void MatchReport::Answered(const std::string& player, bool right, double now) {
    // An answer before the first question has nowhere to go and is dropped.
    if (questions_.empty()) return;
    Question& q = questions_.back();
    // A clock reading earlier than the asking counts as 0 seconds.
    q.answers.push_back({player, right, std::max(0.0, now - askedAt_)});
    // The first right answer takes the question; later right ones are only recorded.
    if (right && q.scoredBy.empty()) q.scoredBy = player;
}

// Sorts its own copy: 4, 1, 2 gives 2, and 1, 2, 4, 10 gives 3.
double MatchReport::Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

MatchReport::PlayerFigures MatchReport::FiguresOf(const std::string& player) const {
    PlayerFigures f;
    std::vector<double> times;
    for (const Question& q : questions_)
        for (const Answer& a : q.answers) {
            if (a.player != player) continue;
            ++f.answers;
            f.right += a.right;
            times.push_back(a.seconds);
        }
    f.medianSeconds = Median(times);
    return f;
}

// The pointers lead into questions_, so they hold only until the next Ask or Begin.
std::vector<const MatchReport::Question*> MatchReport::Hardest(size_t count) const {
    std::vector<const Question*> order;
    for (const Question& q : questions_) order.push_back(&q);
    auto rightShare = [](const Question* q) {
        int right = 0;
        for (const Answer& a : q->answers) right += a.right;
        return q->answers.empty() ? 0.0 : double(right) / double(q->answers.size());
    };
    auto slowest = [](const Question* q) {
        double most = 0;
        for (const Answer& a : q->answers) most = std::max(most, a.seconds);
        return most;
    };
    std::stable_sort(order.begin(), order.end(), [&](const Question* a, const Question* b) {
        if (rightShare(a) != rightShare(b)) return rightShare(a) < rightShare(b);
        return slowest(a) > slowest(b);
    });
    if (order.size() > count) order.resize(count);
    return order;
}

} // namespace kalova

/*
 * Collects one match as it is played and answers questions about it afterwards. Begin clears the
 * record, Ask opens a question and stamps its time, and Answered adds to the question asked last,
 * so calls must arrive in the order of play. The figures are worked out from the stored answers at
 * each call.
 */
#include "multi/report/MatchReport.h"
#include <algorithm>

namespace kalova {

void MatchReport::Begin(const std::string& room, const std::string& when) {
    room_ = room;
    when_ = when;
    questions_.clear();
    ranking_.clear();
}

void MatchReport::Ask(const std::string& text, const std::string& expected, int form, double now) {
    questions_.push_back({int(questions_.size()) + 1, text, expected, form, "", {}});
    askedAt_ = now;
}

void MatchReport::Answered(const Who& player, bool right, double now) {
    if (questions_.empty()) return;
    Question& q = questions_.back();
    // A clock reading earlier than the asking counts as 0 seconds.
    q.answers.push_back({player, right, std::max(0.0, now - askedAt_)});
    // Only the first right answer takes the question; later right ones are still recorded.
    if (right && q.scoredBy.empty()) q.scoredBy = player.name;
}

AnswerFigures MatchReport::FiguresOf(const Who& player) const {
    AnswerFigures figures;
    for (const Question& q : questions_)
        for (const Answer& a : q.answers)
            if (a.player == player) figures.Add(a.right, a.seconds);
    return figures;
}

// The pointers lead into questions_, so they hold only until the next Ask or Begin.
std::vector<const MatchReport::Question*> MatchReport::Hardest(size_t count) const {
    std::vector<const Question*> order;
    for (const Question& q : questions_) order.push_back(&q);
    auto rightShare = [](const Question* q) {
        int right = 0;
        for (const Answer& a : q->answers) right += a.right;
        // A question nobody answered has share 0 and so ranks among the hardest.
        return q->answers.empty() ? 0.0 : double(right) / double(q->answers.size());
    };
    auto slowest = [](const Question* q) {
        double most = 0;
        for (const Answer& a : q->answers) most = std::max(most, a.seconds);
        return most;
    };
    // 1 right of 4 (0.25) comes before 2 of 4 (0.5). Equal shares go by the longest single answer,
    // right or wrong, and full ties stay in the order asked.
    std::stable_sort(order.begin(), order.end(), [&](const Question* a, const Question* b) {
        if (rightShare(a) != rightShare(b)) return rightShare(a) < rightShare(b);
        return slowest(a) > slowest(b);
    });
    if (order.size() > count) order.resize(count);
    return order;
}

} // namespace kalova

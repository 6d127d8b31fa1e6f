/*
 * Keeps a daily goal in a preference store and measures the answer facts against it. LoadDailyGoal
 * gives an amount within the range of its kind, and By holds changes to that range.
 * ProgressTowards sums the facts into one slot per day of age, and GoalProgressText words the
 * result; it needs the same goal, since the progress itself does not say whether it counts answers
 * or minutes.
 */
#include "progress/DailyGoal.h"

#include <algorithm>
#include <array>
#include "engine/PreferenceStore.h"
#include "locale/TextTable.h"

namespace kalova {
namespace {

constexpr int kDefaultAnswers = 20, kDefaultMinutes = 10;

} // namespace

DailyGoal DailyGoal::By(int steps) const {
    DailyGoal goal = *this;
    // 195 answers and two steps up would be 205, which is held at 200.
    goal.amount = std::clamp(amount + steps * kStep, Least(), Most());
    return goal;
}

DailyGoal DailyGoal::Switched() const {
    return kind == Kind::Answers ? DailyGoal{Kind::Minutes, kDefaultMinutes} : DailyGoal{Kind::Answers, kDefaultAnswers};
}

DailyGoal LoadDailyGoal(engine::PreferenceStore& store) {
    DailyGoal goal;
    // The kind is settled before the amount because Most() depends on it: 90 fits a goal of
    // answers, but as minutes it is past 60 and falls back to 10.
    goal.kind = store.GetInt("goalKind") == 1 ? DailyGoal::Kind::Minutes : DailyGoal::Kind::Answers;
    const int amount = store.GetInt("goalAmount");
    goal.amount = amount >= goal.Least() && amount <= goal.Most()
                      ? amount
                      : goal.kind == DailyGoal::Kind::Answers ? kDefaultAnswers : kDefaultMinutes;
    return goal;
}

bool SaveDailyGoal(engine::PreferenceStore& store, const DailyGoal& goal) {
    return store.Change([&](engine::PreferenceStore& s) {
        return s.SetInt("goalKind", goal.kind == DailyGoal::Kind::Minutes ? 1 : 0) &&
               s.SetInt("goalAmount", goal.amount);
    });
}

GoalProgress ProgressTowards(const DailyGoal& goal, const std::vector<AnswerFact>& facts, int32_t today) {
    // By age in days: today first.
    std::array<int64_t, kLongestRunCounted + 1> answers{}, ms{};
    // Walked from the newest end; the break below relies on the facts being oldest first.
    for (auto f = facts.rbegin(); f != facts.rend(); ++f) {
        const int32_t age = std::max(0, today - f->day); // a clock set back counts as today
        if (age > kLongestRunCounted) break;             // the rest is older still
        answers[size_t(age)] += f->answers;
        ms[size_t(age)] += PractisedMs(*f);
    }
    // Minutes are cut to whole ones only after the day's sum, so 90 s and 40 s make 2 minutes, not
    // 1.
    const auto done = [&](size_t age) {
        return goal.kind == DailyGoal::Kind::Answers ? answers[age] : ms[age] / 60000;
    };
    GoalProgress progress;
    progress.done = int(std::min<int64_t>(done(0), 1 << 30));
    progress.target = goal.amount;
    // A goal not yet reached today does not end the run; today is merely skipped. When it counts,
    // ages 0 to 366 can give 367 days, which the next line cuts to 366.
    for (size_t age = progress.Reached() ? 0 : 1; age <= size_t(kLongestRunCounted) && done(age) >= goal.amount; ++age)
        ++progress.daysInARow;
    progress.daysInARow = std::min(progress.daysInARow, kLongestRunCounted);
    return progress;
}

std::string GoalAmountText(const DailyGoal& goal, const std::string& language) {
    return std::to_string(goal.amount) + " " +
           LookupText(language, goal.kind == DailyGoal::Kind::Answers ? "goal_answers" : "goal_minutes");
}

std::string GoalProgressText(const DailyGoal& goal, const GoalProgress& progress, const std::string& language) {
    std::string text = (progress.Reached() ? "\u2713 " + LookupText(language, "goal_reached")
                                           : LookupText(language, "goal_today")) +
                       ": " + std::to_string(progress.done) + " / " + GoalAmountText(goal, language);
    if (progress.daysInARow > 0)
        text += " \u00B7 " + std::to_string(progress.daysInARow) + " " +
                LookupText(language, progress.daysInARow == 1 ? "goal_day_in_a_row" : "goal_days_in_a_row");
    return text;
}

} // namespace kalova

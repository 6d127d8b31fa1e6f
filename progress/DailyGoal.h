#pragma once
// A child's daily goal, a number of answers or of minutes a day that a parent
// may change, kept in the child's profile ("goalKind": 0 answers, 1 minutes;
// "goalAmount"), and how today and the days before it measure up.
#include <cstdint>
#include <string>
#include <vector>
#include "progress/AnswerRecord.h"

namespace engine {
class PreferenceStore;
}

namespace kalova {

struct DailyGoal {
    enum class Kind { Answers, Minutes };
    Kind kind = Kind::Answers;
    int amount = 20;

    static constexpr int kStep = 5;
    // The amounts a goal may take, both ends included.
    int Least() const { return kStep; }
    int Most() const { return kind == Kind::Answers ? 200 : 60; }
    // The goal `steps` steps of kStep bigger (or smaller), within its range.
    DailyGoal By(int steps) const;
    // The other kind, at its own default amount.
    DailyGoal Switched() const;
};

// The kept goal, or the default of 20 answers when none (or a value out of range) is kept.
DailyGoal LoadDailyGoal(engine::PreferenceStore& store);
[[nodiscard]] bool SaveDailyGoal(engine::PreferenceStore& store, const DailyGoal& goal);

struct GoalProgress {
    int done = 0;   // today's answers or whole minutes
    int target = 0; // the goal's amount
    // Days in a row the goal was reached, up to today if it is reached, else up to yesterday.
    int daysInARow = 0;
    bool Reached() const { return done >= target; }
};

// The longest run of days that is counted; a longer one shows as this many.
constexpr int kLongestRunCounted = 366;

// From the facts of the answer log, oldest first (only the last year's are read).
GoalProgress ProgressTowards(const DailyGoal& goal, const std::vector<AnswerFact>& facts, int32_t today);

// "20 answers", "10 minutes" in `language`.
std::string GoalAmountText(const DailyGoal& goal, const std::string& language);
// "Today: 12 / 20 answers · 3 days in a row", "✓ Goal reached: …" once reached.
std::string GoalProgressText(const DailyGoal& goal, const GoalProgress& progress, const std::string& language);

} // namespace kalova

#pragma once
// What the progress screen and the report show, worked out from the facts of
// the answer log: per operation and per form over the last 7 and 30 days and
// all time, the last 30 days one by one, each form's mastery from its recent
// answers, and the forms that need practice.
#include <array>
#include <cstdint>
#include <vector>
#include "progress/AnswerRecord.h"
#include "progress/QuestionForms.h"

namespace kalova {

enum Window { kWeek, kMonth, kAllTime, kWindowCount };
constexpr int kPlotDays = 30;
// Fewer answers than this tell too little about a form to call it weak.
constexpr int kAnswersToJudge = 10;
// A form's mastery is read from this many of its newest answers, so that a
// child who has learnt a form leaves "weak" within a few runs.
constexpr int kRecentAnswers = 20;
// Of the recent answers, this share right within the form's time target is mastered.
constexpr int kMasteredPercent = 90;

struct Tally {
    int64_t answers = 0;
    int64_t right = 0;
    // The median time of the answers, to about 2%; 0 without answers.
    int32_t medianMs = 0;
    // The time spent answering (PractisedMs).
    int64_t practisedMs = 0;
    int Minutes() const { return int(practisedMs / 60000); }
    // 0 to 100; 0 without answers.
    int Percent() const { return answers ? int((right * 100 + answers / 2) / answers) : 0; }
};

// A form now: its newest answers (at most kRecentAnswers), how many were
// right, how many right within the form's time target, and where it is going.
struct Mastery {
    int answers = 0;
    int right = 0;
    int fluent = 0;
    // +1 the newer half of the recent answers is clearly better than the
    // older half, -1 clearly worse, 0 steady or too few to tell.
    int direction = 0;
    int Percent() const { return answers ? (right * 100 + answers / 2) / answers : 0; }
    int FluencyPercent() const { return answers ? (fluent * 100 + answers / 2) / answers : 0; }
    bool Judged() const { return answers >= kAnswersToJudge; }
    bool Mastered() const { return Judged() && fluent * 100 >= kMasteredPercent * answers; }
};

struct ProgressStats {
    int32_t today = 0;
    std::array<std::array<Tally, kWindowCount>, kOperationCount> operations{};
    std::array<std::array<Tally, kWindowCount>, kFormCount> forms{};
    std::array<Tally, kPlotDays> days{}; // oldest first; the last one is today
    std::array<Mastery, kFormCount> mastery{};
    int highestLevelPlayed = -1; // -1 before any answer of a form
    int64_t answers = 0;         // every answer, those without a form too
};

// `today` is the local day number (DayOf the wall clock); `facts` are in the
// order they were given, oldest first (the daily totals before every answer).
ProgressStats ComputeStats(const std::vector<AnswerFact>& facts, int32_t today);

// Forms with enough recent answers to judge, the least fluent first (then
// the lower share right, then the slower), at most `count`.
std::vector<int> WeakestForms(const ProgressStats& stats, int count = 5);

// What a weak-spot run asks: `forms`, the player's weakest forms at the
// levels they have played, and at most one form they never met, asked now
// and then so that most questions stay on the weak spots.
struct PracticePlan {
    std::vector<int> forms;
    int newForm = kNoForm;
    int level = 0; // the level the run is played at: the highest the player played
};

// The judged forms not yet mastered, weakest first; without any, the forms
// met but not judged yet (fewest answers first), then the weakest mastered
// ones; at most five. The new form is the first never met at a played level
// (form 0 for a player who has answered nothing).
PracticePlan PlanPractice(const ProgressStats& stats);

} // namespace kalova

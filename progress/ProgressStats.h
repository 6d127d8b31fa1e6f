#pragma once
// What the progress screen and the report show, worked out from the facts of
// the answer log: per operation and per form over the last 7 and 30 days and
// all time, the last 30 days one by one, and the forms that need practice.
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

struct Tally {
    int64_t answers = 0;
    int64_t right = 0;
    // The median time of the answers, to about 2%; 0 without answers.
    int32_t medianMs = 0;
    // 0 to 100; 0 without answers.
    int Percent() const { return answers ? int((right * 100 + answers / 2) / answers) : 0; }
};

struct ProgressStats {
    int32_t today = 0;
    std::array<std::array<Tally, kWindowCount>, kOperationCount> operations{};
    std::array<std::array<Tally, kWindowCount>, kFormCount> forms{};
    std::array<Tally, kPlotDays> days{}; // oldest first; the last one is today
};

// `today` is the local day number (DayOf the wall clock).
ProgressStats ComputeStats(const std::vector<AnswerFact>& facts, int32_t today);

// Forms with enough answers to judge, the lowest share right first (the
// slower first among equals), at most `count`.
std::vector<int> WeakestForms(const ProgressStats& stats, int count = 5);

// The forms a weak-spot run draws from: the judged forms that are not yet
// mastered (below 90% right), weakest first; then, while fewer than five,
// the forms with the fewest answers that cannot be judged yet; and when
// every form is judged and mastered, the weakest five all the same.
std::vector<int> PracticeForms(const ProgressStats& stats);

} // namespace kalova

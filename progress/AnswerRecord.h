#pragma once
// One answer as the log keeps it, and the small fact of it that statistics need.
#include <cstdint>
#include "engine/WallClock.h"
#include "state/AnswerEvent.h"

namespace kalova {

struct AnswerRecord {
    engine::LocalSeconds time = 0; // local wall-clock time of the answer
    AnswerEvent event;
};

// Answers of one day and one form, mode and level: one answer as it was
// given, or the daily total that older answers were folded into, whose time
// is then the median of the folded ones.
struct AnswerFact {
    int32_t day = 0; // local days since 1970-01-01
    int16_t form = -1;
    int8_t mode = 0;
    int8_t level = 0;
    int32_t answers = 1;
    int32_t right = 0;
    int32_t ms = 0;
};

constexpr int32_t DayOf(engine::LocalSeconds t) { return int32_t(t >= 0 ? t / 86400 : (t - 86399) / 86400); }

AnswerFact FactOf(const AnswerRecord& record);

// The time practised that a fact stands for: each answer's time, at most a
// minute, so that a question left open while the child was away is not an hour of practice.
constexpr int32_t kMostPractisedMsOfAnAnswer = 60000;
constexpr int64_t PractisedMs(const AnswerFact& f) {
    return int64_t(f.answers) * (f.ms < 0 ? 0 : f.ms > kMostPractisedMsOfAnAnswer ? kMostPractisedMsOfAnAnswer : f.ms);
}

// The operands as they are kept: "12 7".
std::string OperandText(const std::vector<int>& operands);
// And back; what is not a number ends the list.
std::vector<int> OperandsOf(const std::string& text);

} // namespace kalova

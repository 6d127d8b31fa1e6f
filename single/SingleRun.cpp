#include "single/SingleRun.h"

namespace kalova {

SingleRun::Rules SingleRun::Calm(Rules rules) {
    rules.drainPerSecond = 0;
    rules.wrongAnswerCost = 0;
    rules.runsOut = false;
    rules.keepsBest = false;
    return rules;
}

void SingleRun::Reset() {
    score_ = rules_.maxScore;
    questionNo_ = 0;
    firstTryRight_ = 0;
    missed_ = false;
    started_ = over_ = completed_ = false;
    drain_ = 0;
}

void SingleRun::Begin() { started_ = true; }

int SingleRun::NextQuestion() {
    missed_ = false;
    return ++questionNo_;
}

SingleRun::Outcome SingleRun::Right() {
    if (!missed_) ++firstTryRight_;
    if (questionNo_ < rules_.maxQuestion) return Outcome::NextQuestion;
    over_ = completed_ = true;
    return Outcome::Completed;
}

void SingleRun::Wrong() {
    score_ -= rules_.wrongAnswerCost;
    missed_ = true;
}

SingleRun::Clock SingleRun::Tick(float seconds) {
    if (!IsPlaying()) return Clock::Still;
    // In float, as the counter is: 0.02 s × 100 makes exactly 2 points a step.
    drain_ += seconds * rules_.drainPerSecond;
    if (drain_ < 1) return Clock::Still;
    // What is below one point is dropped, not carried to the next step.
    score_ -= int(drain_);
    drain_ = 0;
    if (score_ > 0) return Clock::Drained;
    score_ = 0;
    if (!rules_.runsOut) return Clock::Drained;
    over_ = true;
    return Clock::RanOut;
}

void SingleRun::Extend() {
    score_ += ExtensionPoints();
    over_ = false;
}

} // namespace kalova

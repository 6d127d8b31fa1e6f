#pragma once
// The bests of calm runs, kept apart from the timed bests and never in the
// leaderboard: how many of a run's questions were right at the first try,
// per question mode and level.
#include "questions/QuestionMode.h"

namespace kalova {

struct CalmBests {
    // 0 when no calm run of that mode and level was completed.
    static int Get(QuestionMode mode, int level);
    // Keeps `firstTryRight` when it beats the stored best; a best is never lowered.
    static void Keep(QuestionMode mode, int level, int firstTryRight);
};

} // namespace kalova

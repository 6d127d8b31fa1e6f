#pragma once
// The game's sound effects, rendered at full level; the caller sets their
// loudness so they all sit at the same level.

#include "synth/Signal.h"

namespace synth {

Track MakeCountdownTick();  // each step of the countdown before play
Track MakeCountdownStart(); // the last step, when play begins
Track MakeCorrectCling();   // a right answer
Track MakeWrongBuzz();      // a wrong answer
Track MakeChestBell();      // a reward chest opens
Track MakeWinFanfare();     // a run or a match is won
Track MakeLosePhrase();     // a run runs out of score

} // namespace synth

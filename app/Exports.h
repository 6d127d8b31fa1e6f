#pragma once
// The command-line exports of the answer log: run instead of the game.
#include "app/Options.h"

namespace kalova {

// Writes the files the options ask for from the current answer log; the
// process's exit status (0 when every file was written).
int RunExports(const Options& options);

} // namespace kalova

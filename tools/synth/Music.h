#pragma once
// The background music: a cheerful loop of whole bars that repeats without
// a seam.

#include "synth/Signal.h"

namespace synth {

Track MakeBackgroundMusic();

} // namespace synth

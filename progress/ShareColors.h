#pragma once
// The colour of a share of right answers, from a warm pink (few right) over
// gold to teal (all right): apart for colour-blind eyes too, and always
// shown with its figure.
#include "engine/Geometry.h"

namespace kalova {

engine::Color ShareColor(int percent);
// The colour of a form or day with no answers.
engine::Color NoShareColor();
// Dark ink on light cells, white on dark ones.
engine::Color InkOn(engine::Color background);

} // namespace kalova

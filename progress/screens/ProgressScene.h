#pragma once

namespace kalova {

// "ProgressScene": the progress screen's layout and its script.
void BuildProgressScene();

} // namespace kalova

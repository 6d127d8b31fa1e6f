#pragma once
namespace kalova {
// Builds "SingleScene", the single-player question-mode screen with the rank dialog.
void BuildSingleScene();
// Builds "SingleLevelScene", the ten levels of the chosen question mode.
void BuildSingleLevelScene();
// Builds "SinglePlayScene", the timed run of ten questions.
void BuildSinglePlayScene();
} // namespace kalova

#pragma once
namespace kalova {
// Builds "HowToPlayScene", the rules of the game, opened from the main menu.
void BuildHowToPlayScene();
} // namespace kalova

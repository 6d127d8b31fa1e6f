#pragma once
namespace kalova {
// Builds "MenuScene", the main menu.
void BuildMenuScene();
} // namespace kalova

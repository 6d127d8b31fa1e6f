#pragma once
namespace kalova {
// The game's scenes in build order; position 0 is the home screen.
void RegisterScenes();
} // namespace kalova

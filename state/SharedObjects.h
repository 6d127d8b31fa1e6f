#pragma once
// The objects every scene is built with: the object tagged "GameController"
// (game state, language, sound effects) and the music holder, of which only
// the first ever made survives.
namespace kalova {

void AddSharedObjects();

} // namespace kalova

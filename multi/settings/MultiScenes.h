#pragma once
namespace kalova {
// Builds "MultiScene": the lobby (host, find, join, the players) and the match settings.
void BuildMultiScene();
} // namespace kalova

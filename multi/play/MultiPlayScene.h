#pragma once
namespace kalova {
// Builds "MultiPlayScene", the multiplayer match screen.
void BuildMultiPlayScene();
} // namespace kalova

#pragma once
namespace kalova {
// Builds "DuelScene", the duel's setup screen: names and question mode.
void BuildDuelScene();
// Builds "LevelScene", the duel's level list with the locked-level dialog.
void BuildLevelScene();
// Builds "DuelPlayScene", the two-player play screen.
void BuildDuelPlayScene();
// Builds "DuelHistoryScene", the ten most recent duels.
void BuildDuelHistoryScene();
} // namespace kalova

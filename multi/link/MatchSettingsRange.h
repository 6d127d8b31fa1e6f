#pragma once
// The match settings that pick from a table or end a match, as they may
// arrive from the network: the host refuses, and a device ignores, any other.
namespace kalova {

inline bool IsMatchLevel(int value) { return value >= 0 && value <= 9; }
inline bool IsWinScore(int value) { return value > 0; }

} // namespace kalova

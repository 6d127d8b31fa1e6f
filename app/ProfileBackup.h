#pragma once
// `kalova --backup PATH`: one consistent copy of the profile, made while
// copies of the game may be playing on it. The copy is a profile like any
// other: `--prefs PATH` plays on it, and copying it elsewhere moves it.
#include <string>

namespace kalova {

// The exit status: 0 made; 1 (with a message) when it could not be made;
// 2 when PATH holds something that is not a profile, which is left as it is.
int BackUpProfile(const std::string& profilePath, const std::string& backupPath);

} // namespace kalova

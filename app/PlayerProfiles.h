#pragma once
// The device's players on top of the profile: each player's profile is
// opened the way the first one is.
#include <string>

namespace kalova {

// Reads the device's players from the first profile (at `givenPath`, or the
// user's data folder) and goes on with the one chosen last.
void StartPlayers(const std::string& givenPath);

} // namespace kalova

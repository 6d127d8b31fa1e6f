#pragma once
// The player's profile: one file holding the preferences, the leaderboard
// and the answer log, at the given path or the user's data folder.
#include <string>

namespace kalova {

// Opens the profile and installs its services. False, with the message for
// the player, when the path names something that is not a profile (a
// folder, another program's file): it is left exactly as it was. A profile
// that cannot be kept is no failure: the game runs on in memory and tells
// the player in its own dialog.
bool OpenProfile(const std::string& givenPath, std::string& error);

} // namespace kalova

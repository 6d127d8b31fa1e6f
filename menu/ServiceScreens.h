#pragma once
// The screens of the built-in game service, shown over the current screen:
// the leaderboard (kept totals, best first) and the achievements (titles reached).
#include <string>

namespace kalova {

void ShowLeaderboardScreen(const std::string& leaderboardId);
void ShowAchievementsScreen();

} // namespace kalova

#pragma once
// The leaderboard of the game on the platform's game service: signs the
// player in, reports the total score and shows the service's screens.
#include <cstdint>
#include <string>
#include "engine/GameObject.h"

namespace kalova {

class GPGManager : public engine::ComponentOf<GPGManager> {
public:
    std::string leaderboardID;
    GPGManager();

    void Login();
    void OpenLeaderboardX();
    void ReportScore(int64_t score);
    void ShowLeaderboard();
    void ShowAchievements();
};

} // namespace kalova

/*
 * Signs the player in to the leaderboard service, reports the total score and opens the service's
 * screens. OpenLeaderboardX runs these as a chain: sign in if needed, report, then show the board,
 * and a failed step ends the chain with a log line.
 */
#include "menu/GPGManager.h"
#include "engine/Leaderboard.h"
#include "engine/Log.h"
#include "menu/ServiceScreens.h"
#include "menu/ServiceSettings.h"
#include "state/GameController.h"

namespace kalova {

GPGManager::GPGManager() : leaderboardID(settings::kLeaderboardId) {}

void GPGManager::Login() {
    auto& service = engine::Leaderboard::Current();
    if (service.IsSignedIn()) return;
    service.SignIn([](bool ok) { engine::Log::Write(ok ? "Login success!" : "Login failed!"); });
}

void GPGManager::OpenLeaderboardX() {
    // The total as it is now, even if signing in finishes later.
    int64_t score = GameController::userScore;
    auto& service = engine::Leaderboard::Current();
    if (service.IsSignedIn()) {
        ReportScore(score);
        return;
    }
    service.SignIn([this, score](bool ok) {
        if (ok)
            ReportScore(score);
        else
            engine::Log::Write("Login failed!");
    });
}

void GPGManager::ReportScore(int64_t score) {
    // The callback keeps its own copy of the id, so it does not need this object when the report
    // finishes.
    std::string id = leaderboardID;
    engine::Leaderboard::Current().ReportScore(id, score, [id](bool ok) {
        if (ok)
            ShowLeaderboardScreen(id);
        else
            engine::Log::Write("Report score is failed!");
    });
}

void GPGManager::ShowLeaderboard() { ShowLeaderboardScreen(leaderboardID); }
void GPGManager::ShowAchievements() { ShowAchievementsScreen(); }

} // namespace kalova

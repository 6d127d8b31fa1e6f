/*
 * Settles on one path, asks whether the file there can be used, and only then installs the three
 * stores that share it. A refusal returns before any store is replaced.
 */
#include "app/ProfileOpening.h"
#include "engine/LocalLeaderboard.h"
#include "engine/SqlitePreferenceStore.h"
#include "progress/AnswerLog.h"
#include "state/GameController.h"
#include "state/LaunchSettings.h"
#include <filesystem>

namespace kalova {

bool OpenProfile(const std::string& givenPath, std::string& error) {
    const std::string path = givenPath.empty() ? engine::DefaultPreferencePath() : givenPath;
    if (const std::string refusal = path.empty() ? "" : engine::PreferenceFileRefusal(path); !refusal.empty()) {
        error = "cannot keep the profile in " + path + ": " + refusal + ". Nothing was changed there; " +
                (givenPath.empty() ? "move it away, or " : "") + "give the path of a profile file with --prefs PATH";
        return false;
    }
    engine::PreferenceStore::SetCurrent(engine::OpenSqlitePreferenceStore(path));
    // The name goes in as a function, so the leaderboard can read userName when it needs it, not
    // just the value at opening.
    engine::Leaderboard::SetCurrent(engine::LocalLeaderboard::Open(path, [] { return GameController::userName; }));
    AnswerLog::SetCurrent(AnswerLog::Open(path));
    LaunchSettings::Current().dataFolder = std::filesystem::path(path).parent_path().string();
    return true;
}

} // namespace kalova

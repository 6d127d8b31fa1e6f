#include "app/ProfileOpening.h"
#include "engine/LocalLeaderboard.h"
#include "engine/SqlitePreferenceStore.h"
#include "progress/AnswerLog.h"
#include "state/GameController.h"
#include "state/LaunchSettings.h"
#include <filesystem>
#include "engine/GameLoop.h"
#include "engine/Time.h"

namespace kalova {
namespace {

// Another copy's change shows within a second: the loop asks the store at
// most this often whether the file changed. It asks in frames the loop runs
// anyway (a still screen wakes once a second at the latest), so the asking
// adds no wake-up of its own.
constexpr double kWatchEverySeconds = 0.25;

void WatchProfile() {
    static int poller = 0;
    if (poller) engine::GameLoop::RemovePoller(poller);
    // On the loop's unscaled clock: real time for a player, the driver's own when it advances frames.
    poller = engine::GameLoop::AddPoller([last = -1e300]() mutable {
        if (engine::Time::unscaledTime - last < kWatchEverySeconds) return;
        last = engine::Time::unscaledTime;
        engine::PreferenceStore::Current().Refresh();
    });
}

} // namespace

bool OpenProfile(const std::string& givenPath, std::string& error) {
    const std::string path = givenPath.empty() ? engine::DefaultPreferencePath() : givenPath;
    if (const std::string refusal = path.empty() ? "" : engine::PreferenceFileRefusal(path); !refusal.empty()) {
        error = "cannot keep the profile in " + path + ": " + refusal + ". Nothing was changed there; " +
                (givenPath.empty() ? "move it away, or " : "") + "give the path of a profile file with --prefs PATH";
        return false;
    }
    engine::PreferenceStore::SetCurrent(engine::OpenSqlitePreferenceStore(path));
    engine::Leaderboard::SetCurrent(engine::LocalLeaderboard::Open(path, [] { return GameController::userName; }));
    AnswerLog::SetCurrent(AnswerLog::Open(path));
    LaunchSettings::Current().dataFolder = std::filesystem::path(path).parent_path().string();
    WatchProfile();
    return true;
}

} // namespace kalova

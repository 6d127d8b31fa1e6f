#include "app/PlayerProfiles.h"

#include "app/ProfileOpening.h"
#include "engine/Log.h"
#include "engine/SqlitePreferenceStore.h"
#include "progress/AnswerLog.h"
#include "state/PlayerRoster.h"

namespace kalova {
namespace {

bool OpenPlayerProfile(const std::string& path) {
    if (const std::string refusal = engine::PreferenceFileRefusal(path); !refusal.empty()) {
        engine::Log::Write("players: " + path + " cannot be a profile: " + refusal);
        return false;
    }
    // Every answer log is written and closed before another opens the same
    // file: a duel partner's log may be the one about to be opened.
    AnswerLog::SetCurrent(nullptr);
    std::string error;
    return OpenProfile(path, error);
}

} // namespace

void StartPlayers(const std::string& givenPath) {
    PlayerRoster::Start(givenPath.empty() ? engine::DefaultPreferencePath() : givenPath, OpenPlayerProfile);
}

} // namespace kalova

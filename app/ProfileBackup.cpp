#include "app/ProfileBackup.h"

#include <cstdio>
#include <filesystem>
#include "engine/SqliteBackup.h"
#include "engine/SqlitePreferenceStore.h"
#include "progress/AnswerLog.h"

namespace kalova {

int BackUpProfile(const std::string& profilePath, const std::string& backupPath) {
    namespace fs = std::filesystem;
    const std::string source = profilePath.empty() ? engine::DefaultPreferencePath() : profilePath;
    std::error_code ec;
    if (fs::equivalent(source, backupPath, ec)) {
        std::fprintf(stderr, "kalova: %s is the profile itself; give another path for its copy\n", backupPath.c_str());
        return 2;
    }
    // An earlier backup may be replaced; a document of the player's never.
    if (const std::string refusal = engine::PreferenceFileRefusal(backupPath); !refusal.empty()) {
        std::fprintf(stderr, "kalova: cannot write the copy to %s: %s. Nothing was changed there\n",
                     backupPath.c_str(), refusal.c_str());
        return 2;
    }
    // What a copy of the game that was killed left in its journal goes into the profile first.
    if (AnswerLog* log = AnswerLog::Current(); log && !log->WaitWritten(10000))
        std::fprintf(stderr, "kalova: the profile is busy; the copy may miss the last answers\n");
    std::string error;
    if (!engine::BackUpDatabase(source, backupPath, error)) {
        std::fprintf(stderr, "kalova: the profile %s could not be copied to %s: %s\n", source.c_str(),
                     backupPath.c_str(), error.c_str());
        return 1;
    }
    std::printf("kalova: the profile %s is copied to %s\n", source.c_str(), backupPath.c_str());
    return 0;
}

} // namespace kalova

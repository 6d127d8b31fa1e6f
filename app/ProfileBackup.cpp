#include "app/ProfileBackup.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>
#include "engine/PreferenceStore.h"
#include "engine/SqliteBackup.h"
#include "engine/SqlitePreferenceStore.h"
#include "progress/AnswerLog.h"
#include "state/PlayerRoster.h"

namespace kalova {
namespace {
namespace fs = std::filesystem;

// One player's file and where its copy goes.
struct Copy {
    std::string from;
    std::string to;
};

// The first profile's copy at PATH, each other player's beside it under the
// name a new player's file would take there, so the copy's list points at them.
std::vector<Copy> CopiesOfEveryPlayer(const std::string& source, const std::string& backupPath) {
    std::vector<Copy> copies{{source, backupPath}};
    engine::PreferenceStore& first = engine::PreferenceStore::Current();
    first.Refresh(); // the list as a copy that plays keeps it now
    const std::vector<std::string> files = PlayerRoster::ListedFiles(first);
    for (size_t i = 0; i < files.size(); ++i) {
        const fs::path to = fs::path(backupPath).parent_path() / PlayerRoster::FileNameBeside(backupPath, int(i) + 1);
        copies.push_back({files[i].empty() ? "" : (fs::path(source).parent_path() / files[i]).string(), to.string()});
    }
    return copies;
}

// Why a copy may not be written where it would go, or "": it is a player's
// own file, or something that is not a profile (an earlier backup is replaced).
std::string Refusal(const std::vector<Copy>& copies, const Copy& copy) {
    for (const Copy& other : copies) {
        std::error_code ec;
        if (!other.from.empty() && fs::equivalent(other.from, copy.to, ec)) return "it is a player's profile itself";
    }
    return engine::PreferenceFileRefusal(copy.to);
}

// What a copy of the game that was killed left in a player's journal goes into their profile first.
void PutJournalIntoProfile(AnswerLog* log) {
    if (log && !log->WaitWritten(10000))
        std::fprintf(stderr, "kalova: the profile is busy; the copy may miss the last answers\n");
}

int CouldNotCopy(const std::string& from, const std::string& to, const std::string& error) {
    std::fprintf(stderr, "kalova: the profile %s could not be copied to %s: %s\n", from.c_str(), to.c_str(),
                 error.c_str());
    return 1;
}

} // namespace

int BackUpProfile(const std::string& profilePath, const std::string& backupPath) {
    const std::string source = profilePath.empty() ? engine::DefaultPreferencePath() : profilePath;
    const std::vector<Copy> copies = CopiesOfEveryPlayer(source, backupPath);
    // Nothing is written unless every copy may be: a document of the player's is never replaced.
    for (const Copy& copy : copies)
        if (const std::string refusal = Refusal(copies, copy); !refusal.empty()) {
            std::fprintf(stderr, "kalova: cannot write the copy to %s: %s. Nothing was changed\n", copy.to.c_str(),
                         refusal.c_str());
            return 2;
        }
    std::string error;
    std::map<std::string, std::string> list;
    // The other players first: the first profile's copy appears last, when what its list names is there.
    for (size_t i = 1; i < copies.size(); ++i) {
        const Copy& copy = copies[i];
        list[PlayerRoster::FileKey(int(i))] = fs::path(copy.to).filename().string();
        std::error_code ec;
        if (copy.from.empty() || !fs::is_regular_file(copy.from, ec)) {
            std::fprintf(stderr, "kalova: player %zu's profile %s is missing; the copy goes on without it\n", i + 1,
                         copy.from.c_str());
            continue;
        }
        PutJournalIntoProfile(AnswerLog::Open(copy.from).get());
        if (!engine::BackUpDatabase(copy.from, copy.to, error)) return CouldNotCopy(copy.from, copy.to, error);
    }
    PutJournalIntoProfile(AnswerLog::Current());
    if (!engine::BackUpPreferenceFile(source, backupPath, list, error))
        return CouldNotCopy(source, backupPath, error);
    if (copies.size() == 1) std::printf("kalova: the profile %s is copied to %s\n", source.c_str(), backupPath.c_str());
    else
        std::printf("kalova: the profile %s and its %zu other players are copied to %s and beside it\n",
                    source.c_str(), copies.size() - 1, backupPath.c_str());
    return 0;
}

} // namespace kalova

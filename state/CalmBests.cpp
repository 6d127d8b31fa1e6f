#include "state/CalmBests.h"

#include <string>
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "state/GameController.h"

namespace kalova {
namespace {

// "calmChoice_3" beside the timed "scoreChoice_3".
std::string Key(QuestionMode mode, int level) {
    return std::string("calm") + GameController::ModeKeyName(mode) + "_" + std::to_string(level);
}

} // namespace

int CalmBests::Get(QuestionMode mode, int level) { return engine::PreferenceStore::Current().GetInt(Key(mode, level)); }

void CalmBests::Keep(QuestionMode mode, int level, int firstTryRight) {
    const std::string key = Key(mode, level);
    // Compared with what the file holds, so a better best another copy of the game kept stays.
    const bool kept = engine::PreferenceStore::Current().Change([&](engine::PreferenceStore& store) {
        return store.GetInt(key) >= firstTryRight || store.SetInt(key, firstTryRight);
    });
    if (!kept) engine::Log::Write("A calm best could not be kept: " + key);
}

} // namespace kalova

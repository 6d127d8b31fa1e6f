#include "state/AccessOptions.h"

#include <map>
#include "engine/KeptPreference.h"
#include "engine/PreferenceStore.h"

namespace kalova {
namespace {

// An absent key reads as 0, so every key is named for what 0 means: the default.
constexpr const char* kCalmMode = "CalmMode";
constexpr const char* kReadAloud = "ReadAloud";
constexpr const char* kTextSize = "TextSize";
constexpr const char* kHideShapes = "HideShapes";

// Screens ask for these at every step; they change only when the store's values do.
int32_t Kept(const char* key) {
    static std::map<std::string, engine::KeptPreference<int32_t>, std::less<>> kept;
    auto found = kept.find(key);
    if (found == kept.end()) found = kept.emplace(key, engine::KeptPreference<int32_t>(key)).first;
    return found->second.Get();
}

bool Flag(const char* key) { return Kept(key) != 0; }
void SetFlag(const char* key, bool on) { engine::PreferenceStore::Current().SetInt(key, on ? 1 : 0); }

} // namespace

bool AccessOptions::CalmMode() { return Flag(kCalmMode); }
void AccessOptions::SetCalmMode(bool on) { SetFlag(kCalmMode, on); }
bool AccessOptions::ReadAloud() { return Flag(kReadAloud); }
void AccessOptions::SetReadAloud(bool on) { SetFlag(kReadAloud, on); }
bool AccessOptions::Shapes() { return !Flag(kHideShapes); }
void AccessOptions::SetShapes(bool on) { SetFlag(kHideShapes, !on); }

TextSize AccessOptions::Size() {
    const int stored = Kept(kTextSize);
    // A store edited by hand may hold anything; what no size names reads as normal.
    return stored == 1 || stored == 2 ? TextSize(stored) : TextSize::Normal;
}

void AccessOptions::SetSize(TextSize size) { engine::PreferenceStore::Current().SetInt(kTextSize, int(size)); }

float AccessOptions::TextScale() {
    switch (Size()) {
    case TextSize::Large: return 1.25f;
    case TextSize::Largest: return 1.5f;
    case TextSize::Normal: break;
    }
    return 1;
}

} // namespace kalova

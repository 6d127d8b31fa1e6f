#include "locale/LanguageController.h"
#include "engine/KeptPreference.h"
#include "engine/PreferenceStore.h"
#include "locale/DesktopLanguage.h"
#include "locale/TextTable.h"

namespace kalova {

LanguageController* LanguageController::instance = nullptr;
std::string LanguageController::strLanguage;

namespace {

// Screens ask for the language many times a step; it changes only when the store's values do.
engine::KeptPreference<std::string>& Stored() {
    static engine::KeptPreference<std::string> stored("Language");
    return stored;
}

} // namespace

const std::string& LanguageController::Language() {
    const std::string& stored = Stored().Get();
    // Nothing stored: the desktop's language, asked each time so nothing is kept until the player picks.
    strLanguage = stored.empty() ? DesktopLanguage() : stored;
    return strLanguage;
}

void LanguageController::SetLanguage(const std::string& code) {
    // A choice the store did not keep leaves the language the store holds.
    if (engine::PreferenceStore::Current().SetString("Language", code))
        strLanguage = code;
    else
        Language();
}

const std::string& LanguageController::GetString(const std::string& p_language, const std::string& p_str) {
    return LookupText(p_language, p_str);
}

const std::string& LanguageController::GetString(const std::string& p_str) { return LookupText(Language(), p_str); }

std::string LanguageController::LanguageToString() { return strLanguage == "id" ? "Bahasa Indonesia" : "English"; }

int LanguageController::GetLanguageIndex() const {
    for (size_t i = 0; i < arrLangs.size(); ++i)
        if (arrLangs[i] == strLanguage) return int(i);
    // An unlisted code counts as the first entry, "en".
    return 0;
}

void LanguageController::SetLanguageIndex(int idx) {
    if (idx < 0 || size_t(idx) >= arrLangs.size()) return;
    SetLanguage(arrLangs[size_t(idx)]);
}

std::string LanguageController::ModeToString(int p_intMode) const {
    // The bounds match the five names of each mode array.
    if (p_intMode < 0 || p_intMode > 4) return "";
    return strLanguage == "id" ? arrModeID[size_t(p_intMode)] : arrModeEN[size_t(p_intMode)];
}

} // namespace kalova

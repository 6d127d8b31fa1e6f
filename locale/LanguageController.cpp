#include "locale/LanguageController.h"
#include "engine/PreferenceStore.h"
#include "locale/DesktopLanguage.h"
#include "locale/TextTable.h"

namespace kalova {

LanguageController* LanguageController::instance = nullptr;
std::string LanguageController::strLanguage;

const std::string& LanguageController::Language() {
    strLanguage = engine::PreferenceStore::Current().GetString("Language");
    // Nothing stored: the desktop's language, read again each time so nothing is kept until the player picks.
    if (strLanguage.empty()) strLanguage = DesktopLanguage();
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
    return 0;
}

void LanguageController::SetLanguageIndex(int idx) {
    if (idx < 0 || size_t(idx) >= arrLangs.size()) return;
    SetLanguage(arrLangs[size_t(idx)]);
}

std::string LanguageController::ModeToString(int p_intMode) const {
    if (p_intMode < 0 || p_intMode > 4) return "";
    return strLanguage == "id" ? arrModeID[size_t(p_intMode)] : arrModeEN[size_t(p_intMode)];
}

} // namespace kalova

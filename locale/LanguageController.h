#pragma once
// The active interface language, its saving, and text lookup by key.
// It sits on the "GameController" object of every scene; the language code is
// class-level, so one choice holds for all screens.
#include <array>
#include <string>
#include <vector>
#include "engine/GameObject.h"

namespace kalova {

class LanguageController : public engine::ComponentOf<LanguageController> {
public:
    static LanguageController* instance;
    static std::string strLanguage;

    const std::array<std::string, 2> arrLangs{"en", "id"};
    const std::vector<std::string> arrLanguages{"English", "Bahasa Indonesia"};
    const std::array<std::string, 5> arrModeEN{"Multiple Choice", "Input Answer", "True/False", "Bigger/Smaller",
                                               "Memorize Number"};
    const std::array<std::string, 5> arrModeID{"Pilihan Berganda", "Input Jawaban", "Benar/Salah", "Besar/Kecil",
                                               "Mengingat Angka"};

    void Awake() override { instance = this; }

    // As the preference store holds it, read again only when the store's values changed; with no stored
    // code the desktop's language is shown.
    static const std::string& Language();
    static void SetLanguage(const std::string& code);

    static const std::string& GetString(const std::string& p_language, const std::string& p_str);
    static const std::string& GetString(const std::string& p_str);
    // These use the code in memory, without reading the store.
    static std::string LanguageToString();
    int GetLanguageIndex() const;
    void SetLanguageIndex(int idx);
    const std::vector<std::string>& Languages() const { return arrLanguages; }
    std::string ModeToString(int p_intMode) const;
};

} // namespace kalova

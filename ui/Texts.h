#pragma once
// The two things every screen does with its labels: look a text up in the
// saved language, and write it into a label the layout may lack.
#include <string>
#include "engine/Text.h"
#include "locale/LanguageController.h"

namespace kalova::ui {

inline std::string T(const char* key) { return LanguageController::GetString(key); }

inline void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// A word the game keeps in English (a rank title, a lobby status) in the saved
// language: the text of `prefix + word`, or the word itself when the table has no such key.
inline std::string Word(const std::string& prefix, const std::string& word) {
    const std::string& text = LanguageController::GetString(prefix + word);
    return text.empty() ? word : text;
}

} // namespace kalova::ui

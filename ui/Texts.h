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

} // namespace kalova::ui

#pragma once
// The main menu's dialog of ways to play ("panelMoreOptions"): calm mode,
// read aloud, text size and shapes, each stored in the profile at once.
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

namespace kalova {

class AccessOptionsPanel : public engine::ComponentOf<AccessOptionsPanel> {
public:
    engine::Toggle *toggleCalmMode = nullptr, *toggleReadAloud = nullptr, *toggleShapes = nullptr;
    engine::Dropdown* dropdownTextSize = nullptr;
    engine::Text *textMoreOptions = nullptr, *textCalmMode = nullptr, *textCalmMode2 = nullptr,
                 *textReadAloud = nullptr, *textReadAloud2 = nullptr, *textShapes = nullptr, *textShapes2 = nullptr,
                 *textTextSize = nullptr;

    // The labels and the size names in the current language, the controls as stored.
    void LoadLanguage();
};

// Builds the dialog on `root` (hidden) and its opening button `buttonMoreOptions` at `opener` inside `card`.
AccessOptionsPanel& BuildAccessOptions(engine::GameObject& root, engine::GameObject& card, engine::Rect opener);

} // namespace kalova

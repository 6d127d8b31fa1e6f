#pragma once
// A label whose text is a key of the text table: it shows the key's text in
// the saved language, and again in the new one when a screen that lets the
// player change the language relabels itself.
#include <string>
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kalova::ui {

class LocalizedText : public engine::ComponentOf<LocalizedText> {
public:
    std::string key;

    void Awake() override { Relabel(); }
    void Relabel();
    // Every localized label of the scene, in the language now saved.
    static void RelabelScene();
};

// Makes `text` show the text of `key`.
void Localize(engine::Text& text, const std::string& key);

} // namespace kalova::ui

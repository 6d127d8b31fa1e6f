/*
 * Ties a text widget to a key of the text table, so that one pass over the scene can refresh all
 * labels after a language change.
 */
#include "ui/LocalizedText.h"
#include "engine/SceneManager.h"
#include "ui/Texts.h"

namespace kalova::ui {

void LocalizedText::Relabel() { SetText(gameObject().GetComponent<engine::Text>(), T(key.c_str())); }

void LocalizedText::RelabelScene() {
    engine::SceneManager::ForEachObject([](engine::GameObject& o) {
        if (auto* label = o.GetComponent<LocalizedText>()) label->Relabel();
    });
}

void Localize(engine::Text& text, const std::string& key) {
    auto* label = text.gameObject().GetComponent<LocalizedText>();
    // An existing component is reused, so localizing a text again only changes its key.
    if (!label) label = &text.gameObject().AddComponent<LocalizedText>();
    label->key = key;
    label->Relabel();
}

} // namespace kalova::ui

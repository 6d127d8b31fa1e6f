/*
 * Fills the history screen and leads back from it. Start writes the caption and header, has
 * GameController load its static list of duels and clones the row template once per entry; Escape
 * and the back button share one handler.
 */
#include "duel/DuelHistoryScript.h"
#include "duel/DuelHeader.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "ui/Theme.h"

namespace kalova {

void DuelHistoryScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void DuelHistoryScript::Start() {
    if (textCaption) textCaption->SetText(LanguageController::GetString("duel_history"));
    ShowDuelHeader(textTitle, textUserName, textUserCoin, textDuelPlayer);
    // Must run before the loop, which reads arrDuelHistory straight from the static member.
    GameController::LoadDuelHistory();
    if (!panelContent || !rowTemplate) return;
    // Empty entries get their row too, so the list always has ten places.
    for (size_t i = 0; i < GameController::arrDuelHistory.size(); ++i) {
        // The copy comes from an inactive template, so it is filled first and shown at the end of
        // the pass.
        engine::GameObject& row = engine::SceneManager::Instantiate(*rowTemplate, panelContent);
        row.SetName("historyRow" + std::to_string(i));
        const std::string& entry = GameController::arrDuelHistory[i];
        if (auto* text = row.GetComponent<engine::Text>()) text->SetText(entry);
        // A place not yet filled stays a faint slot.
        if (auto* card = row.GetComponent<engine::Image>(); card && entry.empty()) {
            card->color = theme::kWhite.WithAlpha(110);
            card->shadow = 0;
        }
        row.SetActive(true);
    }
}

void DuelHistoryScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

void DuelHistoryScript::OnBackButtonClick() { GameController::LoadParentScene(); }

} // namespace kalova

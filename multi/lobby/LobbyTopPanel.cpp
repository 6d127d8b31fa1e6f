#include "multi/lobby/LobbyTopPanel.h"
#include "engine/Input.h"

namespace kalova {

void LobbyTopPanel::Awake() {
    if (!panelImage) panelImage = gameObject().GetComponent<engine::Image>();
}

void LobbyTopPanel::Update() {
    if (isInGame && engine::Input::GetKeyDown("Escape")) ToggleVisibility(!isDisplayed);
}

void LobbyTopPanel::ToggleVisibility(bool visible) {
    isDisplayed = visible;
    // The panel itself stays active, so it still hears the back key while hidden.
    for (auto& child : gameObject().children()) child->SetActive(visible);
    if (panelImage) panelImage->SetEnabled(visible);
}

} // namespace kalova

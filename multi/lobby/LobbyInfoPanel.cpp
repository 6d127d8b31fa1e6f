/*
 * Shows the panel with fresh button listeners, so an earlier action never runs again; hiding comes
 * after the given action.
 */
#include "multi/lobby/LobbyInfoPanel.h"

namespace kalova {

void LobbyInfoPanel::Display(const std::string&, const std::string&, std::function<void()> buttonClbk) {
    if (singleButton) {
        singleButton->RemoveAllListeners();
        if (buttonClbk) singleButton->AddListener(std::move(buttonClbk));
        singleButton->AddListener([this] { Hide(); });
    }
    gameObject().SetActive(true);
}

} // namespace kalova

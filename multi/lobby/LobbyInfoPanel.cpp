/*
 * Shows one message at a time by filling the texts, rewiring the single button and only then
 * activating the panel; Display is Tell with fixed connecting texts.
 */
#include "multi/lobby/LobbyInfoPanel.h"
#include "ui/Texts.h"

namespace kalova {

void LobbyInfoPanel::Display(const std::string&, const std::string&, std::function<void()> buttonClbk) {
    Tell(ui::T("connecting"), ui::T("connect_check"), ui::T("cancel"), std::move(buttonClbk));
}

void LobbyInfoPanel::Tell(const std::string& title, const std::string& message, const std::string& button,
                          std::function<void()> buttonClbk) {
    ui::SetText(textTitle, title);
    ui::SetText(textMessage, message);
    ui::SetText(textButton, button);
    if (singleButton) {
        // Without this, actions from earlier messages would run again.
        singleButton->RemoveAllListeners();
        if (buttonClbk) singleButton->AddListener(std::move(buttonClbk));
        singleButton->AddListener([this] { Hide(); });
    }
    gameObject().SetActive(true);
}

} // namespace kalova

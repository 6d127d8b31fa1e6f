#pragma once
// The lobby's status bar: the status lamp, the status word, the address and
// the back button. During a match it is hidden, and the back key brings it up
// (and puts it away again) so a player can leave.
#include "engine/GameObject.h"
#include "engine/Image.h"

namespace kalova {

class LobbyTopPanel : public engine::ComponentOf<LobbyTopPanel> {
public:
    bool isInGame = false; // the play scene is showing
    bool isDisplayed = true;
    engine::Image* panelImage = nullptr; // the bar's background, from its own object

    void Awake() override;
    void Update() override;
    void ToggleVisibility(bool visible);
};

} // namespace kalova

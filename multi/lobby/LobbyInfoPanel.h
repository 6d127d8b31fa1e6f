#pragma once
// The lobby's message panel: a message and one button over everything else.
// It carries the same message and button texts whatever brought it up (the
// connection attempt, a kick, a connection error); the button runs the
// action it was shown with and closes the panel.
#include <functional>
#include <string>
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace kalova {

class LobbyInfoPanel : public engine::ComponentOf<LobbyInfoPanel> {
public:
    engine::Button* singleButton = nullptr;

    // The two texts are not shown: the panel keeps the texts the screen gave it.
    void Display(const std::string& info, const std::string& buttonInfo, std::function<void()> buttonClbk);
    void Hide() { gameObject().SetActive(false); }
};

} // namespace kalova

#pragma once
// The lobby's message panel: a message and one button over everything else.
// Display() shows the connecting texts (the connection attempt, a kick, a
// connection error); Tell() shows what went wrong when the device knows. The
// button runs the action it was shown with and closes the panel.
#include <functional>
#include <string>
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kalova {

class LobbyInfoPanel : public engine::ComponentOf<LobbyInfoPanel> {
public:
    engine::Button* singleButton = nullptr;
    engine::Text *textTitle = nullptr, *textMessage = nullptr, *textButton = nullptr;

    // The two texts are not shown: the panel keeps the texts the screen gave it.
    void Display(const std::string& info, const std::string& buttonInfo, std::function<void()> buttonClbk);
    // A title, a message and the button's caption, in the player's language.
    void Tell(const std::string& title, const std::string& message, const std::string& button,
              std::function<void()> buttonClbk);
    void Hide() { gameObject().SetActive(false); }
};

} // namespace kalova

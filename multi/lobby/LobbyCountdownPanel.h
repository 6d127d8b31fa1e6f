#pragma once
// The pre-match countdown, "Match Starting in N", over the lobby.
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kalova {

class LobbyCountdownPanel : public engine::ComponentOf<LobbyCountdownPanel> {
public:
    engine::Text* UIText = nullptr;
};

} // namespace kalova

#pragma once
// Gives a spawned prop one of several pictures, picked from the place it
// starts at, so one spawner sends a mix of digits and operators. The pick
// draws nothing from the shared random generator (which the questions share),
// so props take from it only what the spawn rules do.
#include <string>
#include <vector>
#include "engine/GameObject.h"

namespace kalova {

class PropLook : public engine::ComponentOf<PropLook> {
public:
    std::vector<std::string> sprites;

    void OnEnable() override;
};

} // namespace kalova

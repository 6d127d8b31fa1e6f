#pragma once
// The two shared controllers a screen works with: the components of the
// scene's object tagged "GameController", or the most recently created ones
// when the scene has none.
#include "locale/LanguageController.h"
#include "state/GameController.h"

namespace kalova {

struct SceneControllers {
    GameController* game = nullptr;
    LanguageController* language = nullptr;
    static SceneControllers Find();
};

} // namespace kalova

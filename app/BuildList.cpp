#include "app/BuildList.h"
#include "engine/SceneManager.h"
#include "menu/MenuScene.h"

namespace kalova {

void RegisterScenes() {
    engine::SceneManager::SetBuildList({
        {"MenuScene", BuildMenuScene},
    });
}

} // namespace kalova

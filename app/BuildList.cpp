/*
 * Gives the scene manager the table that pairs each scene's name with the function that builds it.
 */
#include "app/BuildList.h"
#include "duel/DuelScenes.h"
#include "engine/SceneManager.h"
#include "menu/HowToPlayScene.h"
#include "menu/MenuScene.h"
#include "multi/play/MultiPlayScene.h"
#include "multi/settings/MultiScenes.h"
#include "progress/screens/ProgressScene.h"
#include "single/SingleScenes.h"

namespace kalova {

void RegisterScenes() {
    // A new scene goes in after the first entry, because whatever stands first takes position 0
    // and so becomes the home screen.
    engine::SceneManager::SetBuildList({
        {"MenuScene", BuildMenuScene},
        {"SingleScene", BuildSingleScene},
        {"SingleLevelScene", BuildSingleLevelScene},
        {"SinglePlayScene", BuildSinglePlayScene},
        {"DuelScene", BuildDuelScene},
        {"LevelScene", BuildLevelScene},
        {"DuelPlayScene", BuildDuelPlayScene},
        {"DuelHistoryScene", BuildDuelHistoryScene},
        {"MultiScene", BuildMultiScene},
        {"MultiPlayScene", BuildMultiPlayScene},
        {"ProgressScene", BuildProgressScene},
        {"HowToPlayScene", BuildHowToPlayScene},
    });
}

} // namespace kalova

/*
 * Decides on entering a scene whether the lobby shows, hides or goes away. Without a lobby object,
 * Start does nothing.
 */
#include "multi/lobby/LobbyController.h"
#include "engine/SceneManager.h"
#include "multi/lobby/LobbyManager.h"
#include "state/GameController.h"

namespace kalova {

void LobbyController::Awake() {
    if (engine::GameObject* found = engine::SceneManager::FindWithTag("LobbyManager"))
        lobbyManager = found->GetComponent<LobbyManager>();
}

void LobbyController::Start() {
    if (lobbyManager) EnterScene(*lobbyManager, showLobby);
}

void LobbyController::EnterScene(LobbyManager& manager, bool showLobby) {
    if (!showLobby) {
        // Returning here leaves the stop flag set, so it waits for a scene that shows the lobby.
        manager.SetCanvasEnabled(false);
        if (engine::SceneManager::ActiveSceneIndex() == 0) engine::SceneManager::Destroy(manager.gameObject());
        return;
    }
    manager.SetCanvasEnabled(true);
    if (GameController::IsStopConnection()) {
        manager.ShowTopPanel();
        // A host may be running as client too, so the server case comes first.
        if (manager.IsRunningAsServer())
            manager.StopHostClbk();
        else if (manager.IsRunningAsClient())
            manager.StopClientClbk();
        manager.ChangeTo(manager.mainMenuPanel);
    }
    GameController::SetIsStopConnection(false);
}

} // namespace kalova

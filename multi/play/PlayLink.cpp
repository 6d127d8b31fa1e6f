#include "multi/play/PlayLink.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyPlayerList.h"

namespace kalova {

void PlayLink::AddSceneObject(uint32_t sceneId, net::NetObject& object) {
    if (LobbyManager* lobby = LobbyManager::s_Singleton) lobby->AddSceneObject(sceneId, object);
}

int PlayLink::TotalPlayers() {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    return lobby && lobby->playerList ? lobby->playerList->GetTotalPlayers() : -1;
}

} // namespace kalova

#include "multi/play/PlayLink.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyPlayerList.h"
#include "multi/lobby/MatchRejoin.h"

namespace kalova {

void PlayLink::AddSceneObject(uint32_t sceneId, net::NetObject& object) {
    if (LobbyManager* lobby = LobbyManager::s_Singleton) lobby->AddSceneObject(sceneId, object);
}

bool PlayLink::IsAway(const std::string& playerId) {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    return lobby && lobby->Rejoin().IsAway(playerId);
}

int PlayLink::TotalPlayers() {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    return lobby && lobby->playerList ? lobby->playerList->GetTotalPlayers() : -1;
}

} // namespace kalova

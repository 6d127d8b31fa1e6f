#include "multi/play/PlayLink.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyPlayerList.h"
#include "multi/lobby/MatchRejoin.h"
#include "multi/lobby/PlayerMark.h"

namespace kalova {

void PlayLink::AddSceneObject(uint32_t sceneId, net::NetObject& object) {
    if (LobbyManager* lobby = LobbyManager::s_Singleton) lobby->AddSceneObject(sceneId, object);
}

bool PlayLink::IsAway(const std::string& playerId) {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    return lobby && lobby->Rejoin().IsAway(playerId);
}

std::string PlayLink::MarkOf(const std::string& playerId, size_t players) {
    if (!MarksNeeded(players)) return "";
    std::string mark = PlayerMarkOf(playerId);
    return mark.empty() ? "" : "#" + mark + " ";
}

std::string PlayLink::RoomName() {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    return lobby ? lobby->roomName : "";
}

int PlayLink::TotalPlayers() {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    return lobby && lobby->playerList ? lobby->playerList->GetTotalPlayers() : -1;
}

} // namespace kalova

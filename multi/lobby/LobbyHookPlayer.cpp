/*
 * Copies a lobby row's id, name and colour into the synced fields of that player's play object; an
 * object without PlayerInfo is left as it is.
 */
#include "multi/lobby/LobbyHookPlayer.h"
#include "multi/lobby/LobbyPlayer.h"
#include "multi/play/PlayerInfo.h"

namespace kalova {

void LobbyHookPlayer::OnLobbyServerSceneLoadedForPlayer(LobbyManager&, LobbyPlayer& lobbyPlayer,
                                                        net::NetObject& gamePlayer) {
    PlayerInfo* info = gamePlayer.Get<PlayerInfo>();
    if (!info) return;
    info->playerId.Set(lobbyPlayer.playerId);
    info->playerName.Set(lobbyPlayer.playerName);
    info->playerColor.Set(lobbyPlayer.playerColor);
}

} // namespace kalova

#pragma once
// What the lobby hands to the match: once the play scene has loaded for a
// player, the player's id, name and colour go into its play object. The base
// hook does nothing; LobbyHookPlayer is the game's, on the lobby's object.
#include "engine/GameObject.h"
#include "net/NetObject.h"

namespace kalova {

class LobbyManager;
class LobbyPlayer;

class LobbyHook : public engine::ComponentOf<LobbyHook> {
public:
    // On the server; gamePlayer is not on the network yet, so its values go out with it.
    virtual void OnLobbyServerSceneLoadedForPlayer(LobbyManager& manager, LobbyPlayer& lobbyPlayer,
                                                   net::NetObject& gamePlayer) {
        (void)manager, (void)lobbyPlayer, (void)gamePlayer;
    }
};

class LobbyHookPlayer : public engine::ComponentOf<LobbyHookPlayer, LobbyHook> {
public:
    void OnLobbyServerSceneLoadedForPlayer(LobbyManager& manager, LobbyPlayer& lobbyPlayer,
                                           net::NetObject& gamePlayer) override;
};

} // namespace kalova

/*
 * Ties a networked player object to the match screen. OnStartClient puts the player into the
 * shared list in MultiPlayScript and tells the screen; OnDestroy undoes both. The three commands
 * registered in Describe are sent from a device and run their bodies on the server, which pass the
 * sending player on to the match script or the session.
 */
#include "multi/play/GamePlayer.h"
#include <algorithm>
#include "multi/play/MultiPlayScript.h"
#include "multi/play/PlayerInfo.h"
#include "net/Session.h"
#include "state/GameController.h"

namespace kalova {

// Built once on first use and shared by all players. Each command id is bound to its body with the
// ObjectOwner rule.
const net::NetClass& GamePlayer::Describe() {
    static const net::NetClass c = net::ClassBuilder<GamePlayer>("GamePlayer")
                                       .Command(kCmdChangeToLobbyScene, "CmdChangeToLobbyScene",
                                                net::OwnerRule::ObjectOwner, &GamePlayer::ChangeToLobbySceneBody)
                                       .Command(kCmdAddPlayerScore, "CmdAddPlayerScore", net::OwnerRule::ObjectOwner,
                                                &GamePlayer::AddPlayerScoreBody)
                                       .Command(kCmdSetAlreadyAnswer, "CmdSetAlreadyAnswer",
                                                net::OwnerRule::ObjectOwner, &GamePlayer::SetAlreadyAnswerBody)
                                       .Build();
    return c;
}

void GamePlayer::OnStartClient() {
    if (isListed) return;
    playerInfo = netObject.Get<PlayerInfo>();
    // Leaves isListed false, so a later call can still list the player once its PlayerInfo exists.
    if (!playerInfo) return;
    isListed = true;
    auto& players = MultiPlayScript::sGamePlayer;
    // Only the player this device has authority over sets the user name and becomes sLocalPlayer.
    if (HasAuthority()) {
        GameController::SetUserNameProperty(playerInfo->playerName.Get());
        MultiPlayScript::sLocalPlayer = this;
    }
    // Added before the size is read, so the first player listed gets rank 1 and the second rank 2.
    players.push_back(this);
    // On the host this is the replicated place; on a client its own copy.
    playerInfo->playerRank.Set(int32_t(players.size()));
    if (MultiPlayScript::Instance) MultiPlayScript::Instance->OnPlayerJoined(*this);
}

void GamePlayer::OnDestroy() {
    // A player that was not listed was not announced either, so there is nothing to undo.
    if (!isListed) return;
    isListed = false;
    auto& players = MultiPlayScript::sGamePlayer;
    // The list holds raw pointers; the entry and sLocalPlayer must be cleared before this object
    // goes, and before the screen hears of the leaving.
    players.erase(std::remove(players.begin(), players.end(), this), players.end());
    if (MultiPlayScript::sLocalPlayer == this) MultiPlayScript::sLocalPlayer = nullptr;
    if (MultiPlayScript::Instance) MultiPlayScript::Instance->OnPlayerLeft(*this);
}

void GamePlayer::ChangeToLobbySceneBody() {
    // Any one player ends the match for everybody; readiness starts over in the lobby.
    if (net::Session* session = netObject.GetSession()) session->ServerReturnToLobby();
}

void GamePlayer::AddPlayerScoreBody() {
    if (MultiPlayScript::Instance) MultiPlayScript::Instance->ServerAddPlayerScore(*this);
}

void GamePlayer::SetAlreadyAnswerBody() {
    if (MultiPlayScript::Instance) MultiPlayScript::Instance->ServerSetAlreadyAnswer(*this);
}

} // namespace kalova

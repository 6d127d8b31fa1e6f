/*
 * Lists a match player on this device while it is active and carries its commands to the server.
 * OnStartClient and OnDestroy keep MultiPlayScript's shared player list and local player in step
 * with the object's life. An answer goes from GiveAnswer through one of two commands to a body on
 * the server, which hands it to MatchLink to be judged.
 */
#include "multi/play/GamePlayer.h"
#include <algorithm>
#include "multi/link/MatchLink.h"
#include "multi/play/MultiPlayScript.h"
#include "multi/play/PlayerInfo.h"
#include "net/Session.h"
#include "state/GameController.h"

namespace kalova {

const net::NetClass& GamePlayer::Describe() {
    static const net::NetClass c =
        net::ClassBuilder<GamePlayer>("GamePlayer")
            .Command(kCmdChangeToLobbyScene, "CmdChangeToLobbyScene", net::OwnerRule::ObjectOwner,
                     &GamePlayer::ChangeToLobbySceneBody)
            .Command(kCmdAnswerOption, "CmdAnswerOption", net::OwnerRule::ObjectOwner, &GamePlayer::AnswerOptionBody)
            .Command(kCmdAnswerTyped, "CmdAnswerTyped", net::OwnerRule::ObjectOwner, &GamePlayer::AnswerTypedBody)
            .Build();
    return c;
}

void GamePlayer::OnStartClient() {
    if (isListed) return;
    playerInfo = netObject.Get<PlayerInfo>();
    // Leaves isListed false, so a later call can still list the player.
    if (!playerInfo) return;
    isListed = true;
    auto& players = MultiPlayScript::sGamePlayer;
    // The local player is set before OnPlayerJoined runs, because that call compares against it to
    // decide whether to show this player in the header.
    if (HasAuthority()) {
        GameController::SetUserNameProperty(playerInfo->playerName.Get());
        MultiPlayScript::sLocalPlayer = this;
    }
    players.push_back(this);
    // With no match screen yet, the list entry is enough: MultiPlayScript::Start calls
    // OnPlayerJoined for everyone already in it.
    if (MultiPlayScript::Instance) MultiPlayScript::Instance->OnPlayerJoined(*this);
}

void GamePlayer::OnDestroy() {
    if (!isListed) return;
    isListed = false;
    auto& players = MultiPlayScript::sGamePlayer;
    // Removed before the screen is told, so whatever OnPlayerLeft does no longer finds this player
    // in the list.
    players.erase(std::remove(players.begin(), players.end(), this), players.end());
    if (MultiPlayScript::sLocalPlayer == this) MultiPlayScript::sLocalPlayer = nullptr;
    if (MultiPlayScript::Instance) MultiPlayScript::Instance->OnPlayerLeft(*this);
}

void GamePlayer::ChangeToLobbySceneBody() {
    // Any one player ends the match for everybody; readiness starts over in the lobby.
    if (net::Session* session = netObject.GetSession()) session->ServerReturnToLobby();
}

void GamePlayer::GiveAnswer(const MatchReferee::Given& given) {
    if (given.typed)
        CmdAnswerTyped(given.questionNo, given.digits);
    else
        CmdAnswerOption(given.questionNo, given.option);
}

void GamePlayer::AnswerOptionBody(int32_t questionNo, int32_t option) {
    // The false marks an option, with no digits; a typed answer sends true and option -1. The
    // referee ignores an answer whose kind differs from the question's.
    MatchLink::Judge(netObject, {questionNo, false, option, ""});
}

void GamePlayer::AnswerTypedBody(int32_t questionNo, net::Name digits) {
    MatchLink::Judge(netObject, {questionNo, true, -1, std::move(digits.text)});
}

} // namespace kalova

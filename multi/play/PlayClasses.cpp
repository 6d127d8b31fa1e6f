/*
 * Tells the session how to build a play object for a player, and copies a seated lobby player's
 * facts into one.
 */
#include "multi/play/PlayClasses.h"
#include "engine/SceneManager.h"
#include "multi/play/GamePlayer.h"
#include "multi/play/MultiPlayScript.h"
#include "multi/play/PlayerInfo.h"

namespace kalova {

namespace {

// The play-player object: made in the match scene and gone with it.
net::NetObject* MakeGamePlayer() {
    engine::GameObject& object = engine::SceneManager::CreateObject("GamePlayer");
    auto& player = object.AddComponent<GamePlayer>();
    auto& info = object.AddComponent<PlayerInfo>();
    // Parts go in the order the template below lists them, GamePlayer before PlayerInfo, so keep
    // both in step. The net object is a member of the component and lives only as long as it does.
    player.netObject.Add(player);
    player.netObject.Add(info);
    return &player.netObject;
}

} // namespace

void SeatPlayPlayer(net::NetObject& play, const SeatedPlayer& player, std::optional<int> keptPoints) {
    PlayerInfo* info = play.Get<PlayerInfo>();
    if (!info) return;
    info->playerId.Set(player.playerId);
    info->playerName.Set(player.name);
    info->playerColor.Set(player.color);
    // Without kept points the score stays as it is, 0 on a fresh PlayerInfo.
    if (keptPoints) info->playerScore.Set(*keptPoints);
}

void RegisterPlayClasses(net::Session& session) {
    session.Register(MultiPlayScript::Describe());
    session.RegisterTemplate("GamePlayer", {&GamePlayer::Describe(), &PlayerInfo::Describe()}, MakeGamePlayer);
}

} // namespace kalova

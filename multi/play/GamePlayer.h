#pragma once
// One player of a match, on every device: the networked object the lobby's
// play-player template makes for each lobby player once the match screen has
// loaded for it. GamePlayer carries the player's three commands; the
// PlayerInfo beside it on the same object carries what everyone sees.
#include "engine/GameObject.h"
#include "net/NetBehaviour.h"
#include "net/NetObject.h"

namespace kalova {

class PlayerInfo;

class GamePlayer : public engine::ComponentOf<GamePlayer>, public net::NetBehaviour {
public:
    static constexpr uint32_t kCmdChangeToLobbyScene = 0x9F352834;
    static constexpr uint32_t kCmdAddPlayerScore = 0xECF55383;
    static constexpr uint32_t kCmdSetAlreadyAnswer = 0x4D6646E7;

    // The PlayerInfo of its own object, once the player is active on this device.
    PlayerInfo* playerInfo = nullptr;
    // The networked object both parts belong to (GamePlayer first, then PlayerInfo).
    net::NetObject netObject;

    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();

    void OnStartClient() override;
    void OnDestroy() override;

    // The call sites: each sends its command from this player's own object.
    void CmdChangeToLobbyScene() { SendCommand(kCmdChangeToLobbyScene); }
    void CmdAddPlayerScore() { SendCommand(kCmdAddPlayerScore); }
    void CmdSetAlreadyAnswer() { SendCommand(kCmdSetAlreadyAnswer); }
    void AddPlayerScore() { CmdAddPlayerScore(); }
    void SetAlreadyAnswer() { CmdSetAlreadyAnswer(); }
    void OnBackButtonClick() { CmdChangeToLobbyScene(); }

    // Whether the player is in this device's list of players (it became active here).
    bool IsListed() const { return isListed; }

private:
    // The bodies, run on the server for the sending player.
    void ChangeToLobbySceneBody();
    void AddPlayerScoreBody();
    void SetAlreadyAnswerBody();

    bool isListed = false;
};

} // namespace kalova

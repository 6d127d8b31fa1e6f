#pragma once
// One player of a match, on every device: the networked object the lobby's
// play-player template makes for each lobby player once the match screen has
// loaded for it. GamePlayer carries the player's commands (an answer says
// only what was given: the host judges it); the PlayerInfo beside it on the
// same object carries what everyone sees.
#include <string>
#include "engine/GameObject.h"
#include "multi/play/MatchReferee.h"
#include "net/NetBehaviour.h"
#include "net/NetObject.h"

namespace kalova {

class PlayerInfo;

class GamePlayer : public engine::ComponentOf<GamePlayer>, public net::NetBehaviour {
public:
    static constexpr uint32_t kCmdChangeToLobbyScene = 0x9F352834;
    static constexpr uint32_t kCmdAnswerOption = 0xD248CEEC;
    static constexpr uint32_t kCmdAnswerTyped = 0x6FF64EA3;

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
    void CmdAnswerOption(int32_t questionNo, int32_t option) { SendCommand(kCmdAnswerOption, questionNo, option); }
    void CmdAnswerTyped(int32_t questionNo, const std::string& digits) {
        SendCommand(kCmdAnswerTyped, questionNo, net::Name{digits});
    }
    // What this player gave for a question, for the host to judge.
    void GiveAnswer(const MatchReferee::Given& given);
    void OnBackButtonClick() { CmdChangeToLobbyScene(); }

    // Whether the player is in this device's list of players (it became active here).
    bool IsListed() const { return isListed; }

private:
    // The bodies, run on the server for the sending player.
    void ChangeToLobbySceneBody();
    void AnswerOptionBody(int32_t questionNo, int32_t option);
    void AnswerTypedBody(int32_t questionNo, net::Name digits);

    bool isListed = false;
};

} // namespace kalova

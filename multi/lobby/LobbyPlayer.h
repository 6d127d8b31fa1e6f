#pragma once
// One player in the lobby, shown as a row of the player list: the player's
// colour, name and id, replicated from the server, with the row's controls
// (colour, name, ready, remove) and the icons that tell this device's own
// players from the others. The server hands out the colours; each device
// keeps the names it sends unique among the rows it sees.
#include <array>
#include <string>
#include <vector>
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "multi/link/PlayerMark.h"
#include "net/LobbyPlayerBase.h"
#include "net/NetObject.h"

namespace net {
class Session;
}

namespace kalova {

class LobbyPlayer : public engine::ComponentOf<LobbyPlayer>, public net::LobbyPlayerBase {
public:
    static constexpr uint32_t kCmdColorChange = 0x97D4B7FC;
    static constexpr uint32_t kCmdNameChanged = 0xAF9E7CB2;
    static constexpr uint32_t kCmdPlayerIdChanged = 0x52976DC1;
    static constexpr uint32_t kCmdSetAuthority = 0x63693B18;
    static constexpr uint32_t kRpcUpdateCountdown = 0x122A375B;
    static constexpr uint32_t kRpcUpdateRemoveButton = 0x2AF92F6C;

    static constexpr net::Color kNoColor{1, 1, 1, 1};
    // On the server: the indexes into kPlayerColors that players hold.
    static std::vector<int> _colorInUse;

    static constexpr engine::Color OddRowColor{250, 250, 250, 255};
    static constexpr engine::Color EvenRowColor{180, 180, 180, 255};
    // A deeper shade of the start button's pink: white on the lighter one read at 3.9:1, below 4.5:1.
    static constexpr engine::Color JoinColor{214, 0, 85, 255};
    static constexpr engine::Color NotReadyColor{34, 44, 55, 255};
    static constexpr engine::Color ReadyColor{0, 0, 255, 255};
    static constexpr engine::Color TransparentColor{0, 0, 0, 0};

    net::Field<std::string> playerName{this, ""};
    net::Field<net::Color> playerColor{this, kNoColor};
    net::Field<std::string> playerId{this, ""};

    // The row's controls, found by name in a copy of the row template.
    engine::Button* colorButton = nullptr;
    engine::InputField* nameInput = nullptr;
    engine::Button* readyButton = nullptr;
    engine::Button* waitingPlayerButton = nullptr;
    engine::Button* removePlayerButton = nullptr;
    engine::GameObject* localIcone = nullptr;
    engine::GameObject* remoteIcone = nullptr;
    engine::Text* textMark = nullptr;   // the player's number on its colour, shown once colours repeat
    engine::Image* shapeMark = nullptr; // the colour's own shape while shapes are on and no number shows

    // The row as the network knows it.
    net::NetObject identity;

    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();

    // Run by the lobby on each fresh copy of the row template.
    void FindControls();
    void OnDestroy() override { Leave(); }
    // The row is gone from the network: out of the list and its colour free again. Runs once.
    void Leave();

    // Lobby events, on every device that shows the row.
    void OnClientEnterLobby() override;
    // Listed as soon as it arrives, also when a device comes straight into a running match.
    void OnStartClient() override;
    void OnStartAuthority() override;
    void OnClientReady(bool readyState) override;

    // Controls.
    void OnColorClicked();
    void OnNameChanged(const std::string& str);
    void OnReadyClicked();
    void OnRemovePlayerClick();

    void SetupLocalPlayer();
    void SetupOtherPlayer();
    void CheckRemoveButton();
    void ChangeReadyButtonColor(engine::Color c);
    void ToggleJoinButton(bool enabled);
    void OnPlayerListChanged(int idx);
    void ShowMark(bool shown);
    void ShowShape(const net::Color& colour);

    // Change hooks: every device stores the value in its copy and shows it.
    void OnMyName(const std::string& newName);
    void OnMyColor(net::Color newColor);

    // Remote calls (the bodies run on the server for commands, on every client for client calls).
    void CmdColorChange() { SendCommand(kCmdColorChange); }
    void CmdNameChanged(const std::string& name) { SendCommand(kCmdNameChanged, net::Name{name}); }
    void CmdSetAuthority(net::ObjectRef p_identity) { SendCommand(kCmdSetAuthority, p_identity); }
    void RpcUpdateCountdown(int countdown) { SendClientCall(kRpcUpdateCountdown, int32_t(countdown)); }
    void RpcUpdateRemoveButton() { SendClientCall(kRpcUpdateRemoveButton); }

    // The colour after `own` (an index, -1 for none), going round, that the fewest other players hold:
    // the first free one while there is one.
    static int NextColor(int own, const std::vector<int>& inUse);

    // On the host, as the row is made: the player's id, from its device's token, unique among `others`.
    void AssignId(const net::Session& session, const std::vector<const LobbyPlayer*>& others);

private:
    void ColorChangeBody();
    void NameChangedBody(net::Name name);
    void PlayerIdChangedBody(net::Name strId);
    void SetAuthorityBody(net::ObjectRef p_identity);
    void UpdateCountdownBody(int32_t countdown);
    void UpdateRemoveButtonBody() { CheckRemoveButton(); }

    net::Session* Network() const;
    bool OnServerDevice() const;
    void ShowReadyCaption(const std::string& caption, engine::Color color);
    void BindLocalControls();

    bool left_ = false;
    bool listed_ = false;
    // A colour or a name was asked for and the server's answer is still on its way.
    bool colorRequested_ = false;
    bool nameRequested_ = false;
    bool nameBound_ = false;
    int colorListener_ = 0, readyListener_ = 0;
};

} // namespace kalova

#pragma once
// The lobby's main menu: the address field and Create Host, Join Host and
// Find. The field follows the address to join (a saved host, or the sender of
// a beacon heard); Join with no address waits for one and joins it, Find only
// shows it.
#include <string>
#include "engine/GameObject.h"
#include "engine/InputField.h"

namespace kalova {

class LobbyManager;
class MyNetworkDiscovery;

class LobbyMainMenu : public engine::ComponentOf<LobbyMainMenu> {
public:
    LobbyManager* lobbyManager = nullptr;
    MyNetworkDiscovery* discovery = nullptr;
    engine::InputField* ipInput = nullptr;
    std::string ipAddress = "127.0.0.1"; // what the field was last given
    bool isJoinRequested = false;        // a join waits for an address

    void Start() override;
    void Update() override;

    void OnClickHost();
    void OnClickJoin();
    void OnClickFind();
    void onEndEditIP(const std::string& text);
    void ListenBroadcasting();
};

} // namespace kalova

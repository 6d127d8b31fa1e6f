#pragma once
// The lobby's main menu: the address field (an address or a room code) and
// Create Host, Join Host and Find, over the list of rooms heard. The field
// follows a saved host's address; Join with nothing typed joins a known host,
// or listens and lists the rooms, as Find does, for the player to pick one.
#include <string>
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "multi/lobby/RoomCode.h"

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
    // Connects to a room picked from the list or named by a typed code or address.
    void JoinAt(const RoomAddress& room);
    // What a typed text names: a room code, "address:port", or an address at the game's port.
    static RoomAddress ParseTypedHost(const std::string& typed, const std::string& ownAddress, uint16_t gamePort);
};

} // namespace kalova

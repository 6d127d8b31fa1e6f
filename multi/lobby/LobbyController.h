#pragma once
// Part of every scene that knows the lobby: shows the lobby's interface in
// the lobby scene (restarting it after a match that was left), hides it
// elsewhere, and on the home screen lets the lobby go.
#include "engine/GameObject.h"

namespace kalova {

class LobbyManager;

class LobbyController : public engine::ComponentOf<LobbyController> {
public:
    bool showLobby = false;
    LobbyManager* lobbyManager = nullptr;

    void Awake() override;
    void Start() override;

    // What entering a scene does to the lobby; the lobby runs it itself for scenes without a controller.
    static void EnterScene(LobbyManager& manager, bool showLobby);
};

} // namespace kalova

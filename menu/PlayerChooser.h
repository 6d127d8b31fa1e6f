#pragma once
// "Who is playing?": the menu's dialog of the device's players. A tap on a
// name makes that child the one playing, with their own name, coins, bests
// and progress; a new player is added by name and plays at once.
#include <array>
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "state/PlayerRoster.h"

namespace kalova {

class PlayerChooser : public engine::ComponentOf<PlayerChooser> {
public:
    // Layout references.
    engine::GameObject* panelPlayers = nullptr;
    engine::Text* textPlayersTitle = nullptr;
    std::array<engine::GameObject*, PlayerRoster::kMostPlayers> buttonPlayers{};
    std::array<engine::Text*, PlayerRoster::kMostPlayers> textPlayers{};
    engine::GameObject* buttonNewPlayer = nullptr;
    engine::Text *textNewPlayer = nullptr, *textRenamePlayer = nullptr;
    engine::GameObject* panelNewPlayer = nullptr;
    engine::Text *textNewPlayerTitle = nullptr, *textNewPlayerMessage = nullptr, *textAddPlayer = nullptr;
    engine::InputField* inputNewPlayer = nullptr;
    // The menu's change-name dialog, opened for the one playing.
    engine::GameObject* panelPlayerInfo = nullptr;

    void OnPlayersClick();
    void OnPlayerClick(int index);
    void OnNewPlayerClick();
    void OnAddPlayerClick();
    void OnRenamePlayerClick();

private:
    void ShowPlayers();
};

// Builds the two dialogs on `root` for `chooser`, a component of it.
void BuildPlayerChooser(engine::GameObject& root, PlayerChooser& chooser, engine::GameObject* panelPlayerInfo);

} // namespace kalova

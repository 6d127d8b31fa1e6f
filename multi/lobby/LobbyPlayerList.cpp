#include "multi/lobby/LobbyPlayerList.h"
#include <algorithm>
#include "multi/lobby/LobbyPlayer.h"

namespace kalova {

LobbyPlayerList* LobbyPlayerList::_instance = nullptr;

void LobbyPlayerList::OnEnable() {
    _instance = this;
    if (playerListContentTransform) _layout = playerListContentTransform->GetComponent<engine::VerticalLayout>();
}

void LobbyPlayerList::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

bool LobbyPlayerList::AddPlayer(LobbyPlayer& player) {
    if (std::find(_players.begin(), _players.end(), &player) != _players.end()) return false;
    _players.push_back(&player);
    if (playerListContentTransform) {
        player.gameObject().SetParent(playerListContentTransform);
        player.gameObject().SetAsLastSibling();
    }
    if (addButtonRow) addButtonRow->SetAsLastSibling();
    PlayerListModified();
    return true;
}

void LobbyPlayerList::RemovePlayer(LobbyPlayer& player) {
    _players.erase(std::remove(_players.begin(), _players.end(), &player), _players.end());
    PlayerListModified();
}

// The layout places the rows afresh before every drawing, so a changed list needs no further nudge.
void LobbyPlayerList::PlayerListModified() {
    for (size_t i = 0; i < _players.size(); ++i) _players[i]->OnPlayerListChanged(int(i));
}

bool LobbyPlayerList::IsPlayerNameExist(const std::string& p_PlayerName) const {
    return std::any_of(_players.begin(), _players.end(),
                       [&](const LobbyPlayer* p) { return p->playerName.Get() == p_PlayerName; });
}

void LobbyPlayerList::DisplayDirectServerWarning(bool enabled) {
    if (warningDirectPlayServer) warningDirectPlayServer->SetActive(enabled);
}

} // namespace kalova

#pragma once
// The rows of the lobby panel, in the order their players entered, with the
// add-player row always last. Rows are coloured alternately and named by
// their place (playerRow0, playerRow1, …).
#include <string>
#include <vector>
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Text.h"

namespace kalova {

class LobbyPlayer;

class LobbyPlayerList : public engine::ComponentOf<LobbyPlayerList> {
public:
    static LobbyPlayerList* _instance; // the list now active

    engine::GameObject* playerListContentTransform = nullptr; // holds the rows
    engine::GameObject* warningDirectPlayServer = nullptr;    // shown on the host
    engine::GameObject* addButtonRow = nullptr;               // the add-player button's row
    engine::VerticalLayout* _layout = nullptr;
    std::vector<LobbyPlayer*> _players;
    // A long list is shown a page at a time, starting on the page of this device's own player: four rows a page,
    // or two of the taller rows of larger type; one row more shows without turning pages.
    static int RowsPerPage();
    engine::GameObject* playerListPager = nullptr;
    engine::Text* textPlayerPage = nullptr;

    void Awake() override { OnEnable(); }
    void OnEnable() override;
    void OnDestroy() override;

    // False when the row was listed already.
    bool AddPlayer(LobbyPlayer& player);
    void RemovePlayer(LobbyPlayer& player);
    void PlayerListModified();
    int GetTotalPlayers() const { return int(_players.size()); }
    // Whether any listed row, this device's own included, is named exactly so.
    bool IsPlayerNameExist(const std::string& p_PlayerName) const;
    void DisplayDirectServerWarning(bool enabled);
    // Shows the page before (-1) or after (+1) the one shown; the player's own choice from then on.
    void TurnPage(int step);
    int Page() const { return page_; }

private:
    int PageCount() const;
    void ShowPage();
    int page_ = 0;
    bool pageChosen_ = false;
};

} // namespace kalova

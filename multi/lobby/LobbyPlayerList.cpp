/*
 * Keeps the lobby's rows in entry order and shows them a page at a time. Adding or removing a
 * player ends in PlayerListModified, which renumbers the rows, sets their marks, picks the page
 * and calls ShowPage; turning a page goes to ShowPage directly. The list holds plain pointers and
 * does not own the rows.
 */
#include "multi/lobby/LobbyPlayerList.h"
#include <algorithm>
#include "engine/TextScale.h"
#include "multi/link/PlayerMark.h"
#include "multi/lobby/LobbyPlayer.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {

LobbyPlayerList* LobbyPlayerList::_instance = nullptr;

int LobbyPlayerList::RowsPerPage() { return engine::TextScale::Get() > 1 ? 2 : 4; }

void LobbyPlayerList::OnEnable() {
    _instance = this;
    if (playerListContentTransform) _layout = playerListContentTransform->GetComponent<engine::VerticalLayout>();
}

// Clears the shared pointer only while it still names this list, so one enabled later stays
// active.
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
    // The new row was just made the last sibling, so the add-player row has to move behind it
    // again.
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
    bool marks = MarksNeeded(_players.size());
    for (size_t i = 0; i < _players.size(); ++i) {
        _players[i]->OnPlayerListChanged(int(i));
        _players[i]->ShowMark(marks);
    }
    // Until a page is turned by hand, the view follows this device's first own row: index 6 at
    // four rows a page gives page 1, counted from zero.
    if (!pageChosen_) {
        auto own = std::find_if(_players.begin(), _players.end(), [](LobbyPlayer* p) { return p->HasAuthority(); });
        if (own != _players.end()) page_ = int(own - _players.begin()) / RowsPerPage();
    }
    ShowPage();
}

int LobbyPlayerList::PageCount() const {
    // One row more than a page fits without turning pages; past that a page keeps room for the page buttons.
    const size_t rows = size_t(RowsPerPage());
    if (_players.size() <= rows + 1) return 1;
    // Rounds up: at four rows a page, 6 players give 9 / 4 = 2 pages.
    return int((_players.size() + rows - 1) / rows);
}

void LobbyPlayerList::TurnPage(int step) {
    pageChosen_ = true;
    page_ += step;
    ShowPage();
}

void LobbyPlayerList::ShowPage() {
    int pages = PageCount();
    // Pulls back a step past either end, or a page lost when the list shrank.
    page_ = std::clamp(page_, 0, pages - 1);
    for (size_t i = 0; i < _players.size(); ++i)
        _players[i]->gameObject().SetActive(pages == 1 || int(i) / RowsPerPage() == page_);
    ui::Show(playerListPager, pages > 1);
    ui::SetText(textPlayerPage, std::to_string(page_ + 1) + " / " + std::to_string(pages) + "  (" +
                                    std::to_string(_players.size()) + ")");
}

bool LobbyPlayerList::IsPlayerNameExist(const std::string& p_PlayerName) const {
    return std::any_of(_players.begin(), _players.end(),
                       [&](const LobbyPlayer* p) { return p->playerName.Get() == p_PlayerName; });
}

void LobbyPlayerList::DisplayDirectServerWarning(bool enabled) {
    if (warningDirectPlayServer) warningDirectPlayServer->SetActive(enabled);
}

} // namespace kalova

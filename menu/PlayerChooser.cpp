/*
 * Builds two dialogs, the list of players and the form for a new one, and answers the taps on
 * them. BuildPlayerChooser fills the chooser's pointers and ties the buttons to its handlers, so
 * it has to run before OnPlayersClick, which refreshes the list from PlayerRoster and opens it.
 * Choosing another player or adding one ends in a scene reload when the roster accepts it; when it
 * does not, the second dialog shows a message.
 */
#include "menu/PlayerChooser.h"

#include "engine/Image.h"
#include "engine/RichText.h"
#include "state/GameController.h"
#include "ui/LocalizedText.h"
#include "ui/Profile.h"
#include "ui/Texts.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace kalova {

using engine::GameObject;
using engine::HAlign;

void PlayerChooser::OnPlayersClick() {
    ShowPlayers();
    ui::Show(panelPlayers, true);
}

// Slot i stands for player i of the roster, which is why a tap can hand its slot number to
// PlayerRoster::Choose. With two players, slots 0 and 1 are filled and the rest are hidden with
// whatever text they had.
void PlayerChooser::ShowPlayers() {
    const std::vector<PlayerRoster::Player> players = PlayerRoster::List();
    for (size_t i = 0; i < buttonPlayers.size(); ++i) {
        const bool shown = i < players.size();
        ui::Show(buttonPlayers[i], shown);
        if (!shown) continue;
        const bool playing = int(i) == PlayerRoster::Current();
        // Only the name is escaped, as a player typed it and markup characters in it could
        // otherwise be read as rich text.
        ui::SetText(textPlayers[i], (playing ? "\u2713 " : "") + engine::EscapeRichText(players[i].name));
        if (auto* plate = buttonPlayers[i]->GetComponent<engine::Image>())
            plate->SetColor(playing ? theme::kTeal : theme::kBlue);
    }
    ui::Show(buttonNewPlayer, players.size() < size_t(PlayerRoster::kMostPlayers));
}

void PlayerChooser::OnPlayerClick(int index) {
    ui::Show(panelPlayers, false);
    if (index == PlayerRoster::Current()) return;
    // The form for a new player doubles as the place for this message, so its title is swapped
    // here; OnNewPlayerClick puts the usual one back.
    if (!PlayerRoster::Choose(index)) {
        ui::SetText(textNewPlayerTitle, ui::T("players_title"));
        ui::SetText(textNewPlayerMessage, ui::T("players_not_opened"));
        ui::Show(panelNewPlayer, true);
        return;
    }
    // Every label of the menu is the new player's.
    GameController::ReloadScene();
}

void PlayerChooser::OnNewPlayerClick() {
    ui::Show(panelPlayers, false);
    ui::SetText(textNewPlayerTitle, ui::T("players_new"));
    ui::SetText(textNewPlayerMessage, "");
    if (inputNewPlayer) inputNewPlayer->SetText("");
    ui::Show(panelNewPlayer, true);
}

void PlayerChooser::OnAddPlayerClick() {
    const std::string name = inputNewPlayer ? ui::TrimBlanks(inputNewPlayer->text()) : "";
    if (name.empty()) return;
    // Add gives a negative index on failure, and the order of the tests keeps that from reaching
    // Choose.
    const int index = PlayerRoster::Add(name);
    if (index < 0 || !PlayerRoster::Choose(index)) {
        // A player who was added but could not be chosen is in the roster too, so finding the name
        // there is not enough; only a failed Add may say that it is taken.
        ui::SetText(textNewPlayerMessage, ui::T(index < 0 && PlayerRoster::IndexOfName(name) >= 0
                                                    ? "players_name_taken"
                                                    : "players_not_added"));
        return;
    }
    ui::Show(panelNewPlayer, false);
    GameController::ReloadScene();
}

void PlayerChooser::OnRenamePlayerClick() {
    ui::Show(panelPlayers, false);
    ui::Show(panelPlayerInfo, true);
}

void BuildPlayerChooser(GameObject& root, PlayerChooser& chooser, GameObject* panelPlayerInfo) {
    chooser.panelPlayerInfo = panelPlayerInfo;

    auto players = ui::MakeDialog(root, "panelPlayers", 450);
    chooser.panelPlayers = &players.panel;
    chooser.textPlayersTitle =
        &ui::Label(players.card, "textPlayersTitle", {20, 20, 370, 50}, "", theme::kHeadingSize, theme::kHeader);
    chooser.textPlayersTitle->bold = true;
    ui::Localize(*chooser.textPlayersTitle, "players_title");
    for (int i = 0; i < PlayerRoster::kMostPlayers; ++i) {
        // Two to a row, so that six fit and one or two leave no hole.
        const engine::Rect place{40 + 195.f * float(i % 2), 86 + 66.f * float(i / 2), 185, 56};
        // Slot 3 goes to column 3 % 2 = 1 and row 3 / 2 = 1, at x 235 and y 152. A fourth row
        // would start at y 284 and run into the buttons at 300. The callback copies i, since each
        // button needs its own slot number after the loop has moved on.
        auto row = ui::CaptionButton(players.card, "textPlayer" + std::to_string(i), place, theme::kBlue,
                                     [&chooser, i] { chooser.OnPlayerClick(i); }, 24);
        chooser.buttonPlayers[size_t(i)] = &row.object;
        chooser.textPlayers[size_t(i)] = &row.caption;
    }
    auto add = ui::CaptionButton(players.card, "textNewPlayer", {40, 300, 185, 60}, theme::kOrange,
                                 [&chooser] { chooser.OnNewPlayerClick(); }, 22);
    chooser.buttonNewPlayer = &add.object;
    chooser.textNewPlayer = &add.caption;
    ui::Localize(add.caption, "players_new");
    auto rename = ui::CaptionButton(players.card, "textRenamePlayer", {235, 300, 185, 60}, theme::kPurple,
                                    [&chooser] { chooser.OnRenamePlayerClick(); }, 22);
    chooser.textRenamePlayer = &rename.caption;
    ui::Localize(rename.caption, "players_rename");
    ui::Localize(ui::Label(players.card, "textPlayersHint", {30, 372, 400, 56}, "", theme::kSmallSize, theme::kInkSoft),
                 "players_hint");
    // The callback outlives this function, so it takes the panel's address and not the local
    // `players`.
    GameObject* playersPanel = &players.panel;
    ui::IconButton(
        players.card, "buttonClosePlayers", {400, 14, 46, 46}, "Images/Icons/Close",
        [playersPanel] { playersPanel->SetActive(false); }, theme::kGrey);

    auto added = ui::MakeDialog(root, "panelNewPlayer", 360);
    chooser.panelNewPlayer = &added.panel;
    chooser.textNewPlayerTitle =
        &ui::Label(added.card, "textNewPlayerTitle", {20, 20, 370, 50}, "", theme::kHeadingSize, theme::kHeader);
    chooser.textNewPlayerTitle->bold = true;
    chooser.inputNewPlayer = &ui::TextField(added.card, "inputNewPlayer", {30, 90, 400, 64}, 16);
    chooser.textNewPlayerMessage =
        &ui::Label(added.card, "textNewPlayerMessage", {30, 164, 400, 60}, "", theme::kSmallSize, theme::kPink);
    chooser.textAddPlayer = &ui::CaptionButton(added.card, "textAddPlayer", {90, 250, 280, 66}, theme::kTeal,
                                               [&chooser] { chooser.OnAddPlayerClick(); })
                                 .caption;
    ui::Localize(*chooser.textAddPlayer, "players_add");
    ui::ReturnPresses(*chooser.inputNewPlayer, added.panel, "buttonAddPlayer");
    GameObject* addedPanel = &added.panel;
    ui::IconButton(
        added.card, "buttonCloseNewPlayer", {400, 14, 46, 46}, "Images/Icons/Close",
        [addedPanel] { addedPanel->SetActive(false); }, theme::kGrey);
}

} // namespace kalova

#pragma once
// The lobby's object and interface, made once and kept across scenes: the
// top panel over every screen, and below the multiplayer screen's settings
// the main-menu panel or the lobby panel, with the info and countdown panels
// over all of it.
namespace kalova {

class LobbyManager;

// Where the lobby's panels sit on the multiplayer screen; the screen keeps
// its own content above kLobbyAreaTop and below kTopPanelHeight (at 1x: the
// bar is taller for larger type, TopPanelHeight()).
constexpr float kTopPanelHeight = 72;
float TopPanelHeight();
constexpr float kLobbyAreaTop = 490;
constexpr float kLobbyPanelX = 20;
// The player rows: where the list starts inside the lobby panel, and each row's colour chip.
constexpr float kPlayerListX = 10, kPlayerListY = 10;
constexpr float kLobbyRowHeight = 60;
constexpr float kLobbyRowSpacing = 6;
constexpr float kColorChipX = 54, kColorChipY = 8, kColorChipSize = 44;

LobbyManager& BuildLobbyManager();

} // namespace kalova

#pragma once
// One row of the match's ranking panel: the place, name and points of one
// player in dark ink beside a chip of the player's colour and shape, with " X"
// while the player is locked out of the open question. Rows are copies of the
// screen's row template.
#include <string>
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "net/Wire.h"

namespace kalova {

class PlayerInfo;

class PlayerRank : public engine::ComponentOf<PlayerRank> {
public:
    PlayerInfo* playerInfo = nullptr; // set when the row is made; cleared when its player leaves
    engine::Text* textName = nullptr;
    int place = 0; // 1 for the first, as this device ordered the rows from the host's scores

    void Start() override;
    // The chip beside the line: the player's lobby colour as it is, and its shape while shapes are shown.
    void ShowColour(const net::Color& colour);
    void FixedUpdate() override;
    // The line as it is now; a hidden row runs no fixed steps, so its list refreshes it.
    void Refresh();

    // "2) Budi [3]", with " X" while the player answered the open question wrongly.
    // The line of a player among `players`: place, mark (once colours repeat), name, points, marks.
    static std::string RowText(const PlayerInfo& info, int place, size_t players);
    // The player's colour, darkened where it would be too pale to read on the light row.
    static engine::Color ReadableColor(float r, float g, float b);
};

} // namespace kalova

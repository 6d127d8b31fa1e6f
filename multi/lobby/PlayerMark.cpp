/*
 * Turns a lobby slot into a player's number, looks that number up by id among the rows of the
 * current lobby list, and chooses the text colour for a coloured chip.
 */
#include "multi/lobby/PlayerMark.h"
#include "multi/lobby/LobbyPlayer.h"
#include "multi/lobby/LobbyPlayerList.h"
#include "ui/Theme.h"

namespace kalova {

bool MarksNeeded(size_t players) { return players > LobbyPlayer::Colors.size(); }

std::string PlayerMark(uint32_t slot) { return std::to_string(slot + 1); }

std::string PlayerMarkOf(const std::string& playerId) {
    LobbyPlayerList* list = LobbyPlayerList::_instance;
    if (!list || playerId.empty()) return "";
    for (const LobbyPlayer* row : list->_players)
        if (row->playerId.Get() == playerId) return PlayerMark(row->Slot());
    return "";
}

engine::Color MarkInkOn(engine::Color chip) {
    // Weights sum to 1000, hence the scaled threshold: with channels up to 255, pure green gives
    // 149685 and takes kInk, pure red 76245 and takes white.
    int luminance = 299 * chip.r + 587 * chip.g + 114 * chip.b;
    return luminance > 140 * 1000 ? theme::kInk : theme::kWhite;
}

} // namespace kalova

/*
 * Maps players to colours and number marks, and picks the mark's ink.
 */
#include "multi/link/PlayerMark.h"
#include "ui/Theme.h"

namespace kalova {

int PlayerColorIndex(const net::Color& c) {
    for (size_t i = 0; i < kPlayerColors.size(); ++i)
        if (kPlayerColors[i] == c) return int(i);
    return -1;
}

bool MarksNeeded(size_t players) { return players > kPlayerColors.size(); }

std::string PlayerMark(uint32_t slot) { return std::to_string(slot + 1); }

engine::Color MarkInkOn(engine::Color chip) {
    // The weights add up to 1000, hence the scaled limit: yellow (255, 235, 4) gives 214646, over
    // 140000, so ink.
    int luminance = 299 * chip.r + 587 * chip.g + 114 * chip.b;
    return luminance > 140 * 1000 ? theme::kInk : theme::kWhite;
}

} // namespace kalova

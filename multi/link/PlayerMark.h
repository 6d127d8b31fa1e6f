#pragma once
// What tells players apart on every device: the colours the host hands out,
// and once there are more players than colours each player's number, from its
// lobby slot, so every device shows the same one on the lobby row, the
// ranking line and the finish line.
#include <array>
#include <cstdint>
#include <string>
#include "engine/Geometry.h"
#include "net/Wire.h"

namespace kalova {

// The six colours a player can have, one player each up to six players, shared beyond.
inline constexpr std::array<net::Color, 6> kPlayerColors{
    {{1, 0, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 235.f / 255.f, 4.f / 255.f, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}}};
// The index of a colour in kPlayerColors, -1 for any other (white, for none yet, included).
int PlayerColorIndex(const net::Color& c);

// Marks are shown once a match or lobby holds more players than colours.
bool MarksNeeded(size_t players);
// The mark of the player in a lobby slot: "7" for slot 6.
std::string PlayerMark(uint32_t slot);
// Ink that reads on a chip of the player's colour.
engine::Color MarkInkOn(engine::Color chip);

} // namespace kalova

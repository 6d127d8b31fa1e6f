#pragma once
// What tells players apart once there are more players than colours: each
// player's number, from its lobby slot, so every device shows the same one on
// the lobby row, the ranking line and the finish line.
#include <cstdint>
#include <string>
#include "engine/Geometry.h"

namespace kalova {

// Marks are shown once a match or lobby holds more players than colours.
bool MarksNeeded(size_t players);
// The mark of the player in a lobby slot: "7" for slot 6.
std::string PlayerMark(uint32_t slot);
// The mark of the lobby player with this id, "" when no row of this device has it.
std::string PlayerMarkOf(const std::string& playerId);
// Ink that reads on a chip of the player's colour.
engine::Color MarkInkOn(engine::Color chip);

} // namespace kalova

#pragma once
// What a host's beacon tells the devices that hear it: the room's name, its
// game port, how many players it holds and takes, and whether a match runs.
// Written as short lines of text after a tag, so a beacon of an older build
// (which carries other text) is simply not a room.
#include <cstdint>
#include <optional>
#include <string>

namespace kalova {

struct RoomBeacon {
    std::string name;
    uint16_t port = 0;
    uint32_t players = 0;
    uint32_t maxPlayers = 0;
    bool matchRunning = false;

    std::string Encode() const;
    // Nothing for text that is not a whole room beacon.
    static std::optional<RoomBeacon> Decode(const std::string& text);
    bool operator==(const RoomBeacon&) const = default;
};

} // namespace kalova

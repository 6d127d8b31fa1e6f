/*
 * Turns a room's state into six newline-separated parts and back. Encode writes the tag, port, two
 * player counts, running flag and name without checking them; Decode splits the text in the same
 * order and gives a room only if every part passes. Both must change together.
 */
#include "multi/lobby/RoomBeacon.h"
#include <charconv>
#include <vector>

namespace kalova {
namespace {

constexpr const char* kTag = "KalovaRoom1";
constexpr uint32_t kMostPlayers = 64;

// The whole text must be digits: from_chars takes no sign or leading blank for an unsigned value,
// and stopping early, as on "12a", fails. A value over the limit is still written to out, so
// callers must check the result.
bool ParseUInt(const std::string& text, uint32_t limit, uint32_t& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out <= limit;
}

} // namespace

std::string RoomBeacon::Encode() const {
    return std::string(kTag) + "\n" + std::to_string(port) + "\n" + std::to_string(players) + "\n" +
           std::to_string(maxPlayers) + "\n" + (matchRunning ? "1" : "0") + "\n" + name;
}

std::optional<RoomBeacon> RoomBeacon::Decode(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The name is the rest of the text, so it is the last of six parts.
    while (lines.size() < 5) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) return std::nullopt;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    RoomBeacon room;
    room.name = text.substr(start);
    uint32_t port = 0, running = 0;
    // Port 0 is refused, and so is a name with a newline, which would mean a seventh part.
    if (lines[0] != kTag || !ParseUInt(lines[1], 65535, port) || port == 0 ||
        !ParseUInt(lines[2], kMostPlayers, room.players) || !ParseUInt(lines[3], kMostPlayers, room.maxPlayers) ||
        !ParseUInt(lines[4], 1, running) || room.name.find('\n') != std::string::npos)
        return std::nullopt;
    room.port = uint16_t(port);
    room.matchRunning = running == 1;
    return room;
}

} // namespace kalova

#pragma once
// What a host keeps of a running match after every question, so that a host
// restarted on the same profile within the rejoin window can pick the match
// up: the players (by device token), their points, the question number and the
// settings, stamped with the game's wall clock. One preference key holds it as
// a few lines of text; reading refuses anything it does not fully trust.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalova {

struct KeptMatch {
    static constexpr int kVersion = 1;
    static constexpr const char* kPreferenceKey = "keptMatch";
    // As long as a dropped device may come back: a kept match older than this is over.
    static constexpr int64_t kLifetimeSeconds = 120;
    static constexpr size_t kMostPlayers = 40;

    struct Player {
        std::string token; // the device's, as in its hello
        std::string name;
        int colour = -1;   // index into the lobby's colours; -1 for none yet
        uint32_t slot = 0; // the lobby slot, which gives the mark
        int points = 0;
        friend bool operator==(const Player&, const Player&) = default;
    };

    int64_t keptAt = 0; // engine::WallClock seconds
    int mode = 0, level = 0, winScore = 0;
    uint32_t maxPlayers = 0;
    int questionNo = 0;
    std::vector<Player> players;
    friend bool operator==(const KeptMatch&, const KeptMatch&) = default;

    std::string Encode() const;
    // The kept match when `text` is one this build wrote, whole, and no older than its lifetime at `now`.
    static std::optional<KeptMatch> Decode(const std::string& text, int64_t now);
};

// The profile's copy: written after every question, dropped when the match ends.
void KeepMatch(const KeptMatch& match);
void DropKeptMatch();
// The profile's kept match still fit to be picked up now (a stale or damaged one is dropped).
std::optional<KeptMatch> ReadKeptMatch();

} // namespace kalova

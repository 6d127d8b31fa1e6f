#pragma once
// The order of a match's ranking, derived from the values the host replicates
// and nothing else, so every device (the host included) ranks the players
// alike, however long it has been in the match: most points first; equal
// points by seat (lobby slot), then by player id.
#include <cstdint>
#include <string>
#include <vector>

namespace kalova {

struct RankedPlayer {
    std::string playerId;
    int points = 0;
    uint32_t seat = UINT32_MAX; // unknown seats go last among equal points
};

// Indexes into `players`, first place first.
std::vector<size_t> RankingOrder(const std::vector<RankedPlayer>& players);

} // namespace kalova

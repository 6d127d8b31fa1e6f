// The ranking's order from the host's values alone: every device that holds the
// same scores ranks alike, whatever order its players arrived in.
#include "multi/link/RankingOrder.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace kalova {
namespace {

std::vector<std::string> Ranked(std::vector<RankedPlayer> players) {
    std::vector<std::string> ids;
    for (size_t i : RankingOrder(players)) ids.push_back(players[i].playerId);
    return ids;
}

TEST(RankingOrder, MostPointsFirstThenSeatThenIdWhateverTheOrderPlayersArrivedIn) {
    struct Case {
        const char* what;
        std::vector<RankedPlayer> players;
        std::vector<std::string> ranked;
    } cases[] = {
        {"points", {{"a", 1, 0}, {"b", 3, 1}, {"c", 2, 2}}, {"b", "c", "a"}},
        {"equal points by seat", {{"x", 2, 4}, {"y", 2, 1}, {"z", 5, 9}}, {"z", "y", "x"}},
        {"equal points, unknown seats last", {{"m", 0, UINT32_MAX}, {"n", 0, 3}}, {"n", "m"}},
        {"equal points and seats by id", {{"q", 1, UINT32_MAX}, {"p", 1, UINT32_MAX}}, {"p", "q"}},
        {"nobody", {}, {}},
    };
    for (Case& c : cases) {
        EXPECT_EQ(Ranked(c.players), c.ranked) << c.what;
        // A device that learnt of the players in another order ranks them the same.
        std::reverse(c.players.begin(), c.players.end());
        EXPECT_EQ(Ranked(c.players), c.ranked) << c.what << ", arrived the other way round";
    }
}

} // namespace
} // namespace kalova

/*
 * Sorts indexes instead of players, leaving the input untouched.
 */
#include "multi/link/RankingOrder.h"
#include <algorithm>
#include <numeric>
#include <tuple>

namespace kalova {

std::vector<size_t> RankingOrder(const std::vector<RankedPlayer>& players) {
    std::vector<size_t> order(players.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const RankedPlayer &x = players[a], &y = players[b];
        if (x.points != y.points) return x.points > y.points;
        // Points 5, 9, 5 in seats 2, 3, 0 give the order 1, 2, 0; the id decides when seats match,
        // as with two unknown ones.
        return std::tie(x.seat, x.playerId) < std::tie(y.seat, y.playerId);
    });
    return order;
}

} // namespace kalova

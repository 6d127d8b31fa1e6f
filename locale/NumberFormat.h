#pragma once
// Digit grouping of the counts the screens show (coins, scores, totals): the
// digits in groups of three separated by ",", as in 100,000. The game's three
// number patterns ("###,###,###", "###,###", "###,####") all print this way.
#include <string>

namespace kalova {

// The grouped digits, "-" first for a negative value. Prints NOTHING for 0,
// as the patterns do: "" for 0, "1,234", "12,345,678", "-1,234".
std::string FormatGrouped(long long value);

// The grouped digits, or "0" for a value of 0 or less. Use it wherever a
// screen writes "0" itself, whether its rule reads "0 when it is 0" (coin
// counts, best scores, mode totals: never negative, so both rules show the
// same text) or "0 when it is 0 or less" (the draining score, the title
// figures, where a difference can go below 0). Use FormatGrouped only where a
// screen shows the bare pattern.
std::string FormatGroupedOrZero(long long value);

} // namespace kalova

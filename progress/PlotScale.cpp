/*
 * Picks the top of the plot's time axis from the slowest daily median, and turns day numbers into
 * short dates.
 */
#include "progress/PlotScale.h"

#include <algorithm>
#include "engine/WallClock.h"

namespace kalova {

int PlotTimeScaleSeconds(const std::array<Tally, kPlotDays>& days) {
    int32_t most = 0;
    for (const Tally& t : days) most = std::max(most, t.medianMs);
    for (int top : {5, 10, 15, 20, 30, 45, 60, 90, 120, 300, 600})
        if (most <= top * 1000) return top;
    // Past ten minutes the top is the next whole minute: 610000 ms gives 660.
    return (most / 60000 + 1) * 60;
}

std::string DayMonthText(int32_t day) {
    const engine::LocalDateTime d = engine::WallClock::Split(engine::LocalSeconds(day) * 86400);
    return std::to_string(d.day) + "/" + std::to_string(d.month);
}

} // namespace kalova

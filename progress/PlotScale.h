#pragma once
// The scales of the plot of the last 30 days, shared by the progress screen
// and the report page so both draw the same figures against the same marks.
#include <array>
#include <string>
#include "progress/ProgressStats.h"

namespace kalova {

// A round number of seconds above every day's median time.
int PlotTimeScaleSeconds(const std::array<Tally, kPlotDays>& days);
// "24/12": the day and month of a local day number.
std::string DayMonthText(int32_t day);

} // namespace kalova

#pragma once
// Where the match screen hands its record at the end of a match: the report
// is written into the profile's folder in the game's language, and the lobby
// lists it. Failing to write is told in the debug log; the match is over anyway.
#include <string>
#include <vector>
#include "multi/report/MatchReport.h"

namespace kalova {

// The folder the reports of this run go under (reports/ inside it); "" keeps none.
std::string MatchReportFolder();
// Ends the record with its ranking and writes it; the HTML page's path, or "".
std::string KeepMatchReport(MatchReport& report, std::vector<MatchReport::Player> ranking);

} // namespace kalova

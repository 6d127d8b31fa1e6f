#pragma once
// The teacher's report on disk: `reports/` in the profile's folder holds, for
// every match the host finished, a CSV (one row per player and question) and
// one self-contained HTML page (no scripts, nothing fetched), both named
// after the time and room. Every name and text is escaped for its format.
#include <ostream>
#include <string>
#include <vector>
#include "multi/report/MatchReport.h"

namespace kalova {

struct ReportWords {
    std::string language = "en"; // the texts' language, "en" or "id"
    std::string when;            // "2026-12-25 10:14"
};

void WriteMatchCsv(const MatchReport& report, std::ostream& out);
void WriteMatchHtml(const MatchReport& report, const ReportWords& words, std::ostream& out);

// Writes both files into `folder`/reports; the HTML page's path, or "" with a reason.
std::string SaveMatchReport(const MatchReport& report, const ReportWords& words, const std::string& folder,
                            std::string& error);
// The HTML pages of `folder`/reports, newest first, at most `count`.
std::vector<std::string> LatestMatchReports(const std::string& folder, size_t count);

} // namespace kalova

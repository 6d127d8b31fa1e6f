#pragma once
// The teacher's report on disk: `reports/` in the profile's folder holds, for
// every match the host finished, a CSV (one row per player and question) and
// one self-contained HTML page (no scripts, nothing fetched), both named
// after the match's start and room. A name already taken gets a number
// ("-2", "-3", …): a report is never written over another. Every name and
// text is escaped for its format.
#include <ostream>
#include <string>
#include <vector>
#include "multi/report/MatchReport.h"

namespace kalova {

// The CSV's columns, in order; the class page reads the files back by them.
inline constexpr const char* kMatchCsvHeader =
    "player,question,text,expected,right,seconds,scored_by,form,form_name,device,time,room";

// `language` is that of the texts, "en" or "id".
void WriteMatchCsv(const MatchReport& report, const std::string& language, std::ostream& out);
void WriteMatchHtml(const MatchReport& report, const std::string& language, std::ostream& out);

// Writes both files into `folder`/reports; the HTML page's path, or "" with a reason.
std::string SaveMatchReport(const MatchReport& report, const std::string& language, const std::string& folder,
                            std::string& error);
// The HTML pages of the matches in `folder`/reports, newest first, at most `count`.
std::vector<std::string> LatestMatchReports(const std::string& folder, size_t count);

} // namespace kalova

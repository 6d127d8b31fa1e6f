#pragma once
// The class page on disk, beside the match reports it is made from:
// `reports/class.html` (one self-contained page: who played, each child's
// share right and median time per match and per question form, the devices
// seen, the kept matches with links to their pages) and `reports/class.csv`
// (the same figures for a spreadsheet), in the host's language. Both are made
// anew from the kept matches each time they are asked for.
#include <ostream>
#include <string>
#include "multi/report/ClassView.h"

namespace kalova {

// The CSV's columns. `scope` is "all" (every match of the child), "match" (one match) or
// "form" (one question form over every match).
inline constexpr const char* kClassCsvHeader =
    "player,device,scope,match_time,room,form,form_name,answers,right,share_right,median_seconds,points";

// `language` is "en" or "id"; `made` the wall-clock time the page is made.
void WriteClassCsv(const ClassView& view, const std::string& language, std::ostream& out);
void WriteClassHtml(const ClassView& view, const std::string& language, const std::string& made, std::ostream& out);

// Writes both files from the matches kept in `folder`/reports; the page's path, or "" with a reason.
std::string SaveClassPage(const std::string& folder, const std::string& language, const std::string& made,
                          std::string& error);

} // namespace kalova

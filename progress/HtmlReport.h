#pragma once
// The progress report to share: one self-contained HTML page (styles inline,
// the plot as inline SVG, no scripts, nothing fetched from the network) in
// English or Indonesian. Every name and text from the log or the profile is
// escaped before it goes into the page.
#include <ostream>
#include <string>
#include "engine/WallClock.h"
#include "progress/DailyGoal.h"

namespace kalova {

class AnswerLog;

struct ReportHeading {
    std::string language = "en"; // "id" or anything else for English
    std::string player;          // the profile's name
    engine::LocalSeconds now = 0;
    DailyGoal goal;              // the player's
};

// The pages' Content-Security-Policy: nothing is fetched and nothing runs, only inline styles apply.
inline constexpr const char* kReportPolicy = "default-src 'none'; style-src 'unsafe-inline'";

// & < > " ' as character references.
std::string HtmlEscape(const std::string& text);

// False when the stream failed.
bool WriteHtmlReport(AnswerLog& log, const ReportHeading& heading, std::ostream& out);

} // namespace kalova

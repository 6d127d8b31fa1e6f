/*
 * Writes a player's progress as one HTML page with its styles and its SVG plot inline.
 * WriteHtmlReport computes the statistics once and hands them, with a Page that carries the stream
 * and the language, to one writer per section; the list of misses is read from the log instead.
 * The writers append straight to the stream, so the order of the calls is the order on the page,
 * and a stream that fails is noticed only at the end. Texts from the table or the log pass through
 * HtmlEscape on their way out.
 */
#include "progress/HtmlReport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include "locale/TextTable.h"
#include "progress/AnswerLog.h"
#include "progress/AnswerWords.h"
#include "progress/DailyGoal.h"
#include "progress/MissWords.h"
#include "progress/PlotScale.h"
#include "progress/ProgressStats.h"
#include "progress/ShareColors.h"
#include "questions/QuestionGenerator.h"

namespace kalova {
namespace {

constexpr int kReportMisses = 12;

// The buffer holds exactly the '#', six hex digits and the closing zero, so each colour part has
// to fit in two digits.
std::string Hex(engine::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// What the section writers share. It keeps references only, so the stream and the language string
// must outlive it.
class Page {
public:
    Page(std::ostream& out, const std::string& language) : out_(out), language_(language) {}
    const std::string& T(const std::string& key) const { return LookupText(language_, key); }
    // A text of the table, escaped (the table's own texts hold "<" in none of these keys).
    std::string E(const std::string& key) const { return HtmlEscape(T(key)); }
    std::ostream& out_;
    const std::string& language_;
};

// Draws one slot per day, oldest on the left and today on the right. Bars show the share right
// against the left axis, while dots and a line show the median time against the right axis. SVG's
// y grows downwards, so heights are subtracted from the plot's lower edge at top + plotH, which is
// 20 + 236 = 256.
void WritePlot(Page& page, const ProgressStats& stats) {
    // Under the bars a strip of the minutes practised each day, then the dates.
    const double width = 760, height = 320, left = 52, right = 60, top = 20, bottom = 64, strip = 16;
    // Starts at 1 because the strip divides by it, also when no day has a full minute.
    int mostMinutes = 1;
    for (const Tally& t : stats.days) mostMinutes = std::max(mostMinutes, t.Minutes());
    const double plotW = width - left - right, plotH = height - top - bottom, slot = plotW / kPlotDays;
    const int scale = PlotTimeScaleSeconds(stats.days);
    std::ostream& o = page.out_;
    o << "<svg class=\"plot\" viewBox=\"0 0 " << width << ' ' << height << "\" role=\"img\" aria-label=\""
      << page.E("progress_plot") << "\">\n";
    // The five rules serve both axes, and only 0, 50 and 100 are labelled. With a scale of 10 the
    // right axis reads 0, 5 and 10 s, and the middle rule lies at 20 + 236 * 0.5 = 138.
    for (int pct : {0, 25, 50, 75, 100}) {
        const double y = top + plotH * (1 - pct / 100.0);
        o << "<line x1=\"" << left << "\" x2=\"" << left + plotW << "\" y1=\"" << y << "\" y2=\"" << y
          << "\" class=\"rule\"/>";
        if (pct % 50 == 0) {
            o << "<text x=\"" << left - 8 << "\" y=\"" << y + 4 << "\" class=\"axis\" text-anchor=\"end\">" << pct
              << "%</text>";
            o << "<text x=\"" << left + plotW + 8 << "\" y=\"" << y + 4 << "\" class=\"axis time\">"
              << scale * pct / 100 << " s</text>";
        }
        o << '\n';
    }
    std::string line;
    for (int d = 0; d < kPlotDays; ++d) {
        const Tally& t = stats.days[size_t(d)];
        const double x = left + d * slot;
        if (t.answers > 0) {
            // At least 2 units high, so a day with answers but none right still shows a bar,
            // unlike a day without answers.
            const double h = std::max(2.0, plotH * t.Percent() / 100.0);
            // The bar takes 70% of its slot with 15% free on either side. In the title the date
            // counts back from today: the last d, kPlotDays - 1, gives stats.today itself.
            o << "<rect class=\"bar\" x=\"" << x + slot * 0.15 << "\" y=\"" << top + plotH - h << "\" width=\""
              << slot * 0.7 << "\" height=\"" << h << "\" rx=\"3\" fill=\"" << Hex(ShareColor(t.Percent()))
              << "\"><title>" << DayMonthText(stats.today - kPlotDays + 1 + d) << ": " << t.Percent() << "% ("
              << t.answers << ") \u00B7 " << t.Minutes() << ' ' << page.E("progress_minutes_short") << "</title></rect>\n";
            // The strip leaves 12 units for its bars, and the day with the most minutes fills
            // them: 10 minutes where the most is 20 gives 6. A day with answers but no whole
            // minute keeps a sliver of 2.
            const double m = std::max(2.0, (strip - 4) * std::min(1.0, double(t.Minutes()) / mostMinutes));
            o << "<rect class=\"minutes\" x=\"" << x + slot * 0.15 << "\" y=\"" << top + plotH + 4 + strip - 4 - m
              << "\" width=\"" << slot * 0.7 << "\" height=\"" << m << "\" rx=\"1.5\"><title>"
              << DayMonthText(stats.today - kPlotDays + 1 + d) << ": " << t.Minutes() << ' ' << page.E("progress_minutes_short")
              << "</title></rect>\n";
            // Slower is higher. With a scale of 10 s, a median of 4 s lies at 20 + 236 * 0.6 =
            // 161.6, and one above 10 s is held at the top rule instead of leaving the plot.
            const double y = top + plotH * (1 - std::min(1.0, t.medianMs / (scale * 1000.0)));
            line += (line.empty() ? "" : " ") + std::to_string(x + slot / 2) + "," + std::to_string(y);
            o << "<circle class=\"dot\" cx=\"" << x + slot / 2 << "\" cy=\"" << y << "\" r=\"3.5\"/>\n";
        } else if (!line.empty()) {
            // A day without answers ends the line here, so that it does not bridge the gap as if
            // there had been a time; the next day with answers starts a new one.
            o << "<polyline class=\"time-line\" points=\"" << line << "\"/>\n";
            line.clear();
        }
        // Dates stand under the first slot and then under the fifth, tenth and so on, which leaves
        // room for the text.
        if (d % 5 == 4 || d == 0)
            o << "<text x=\"" << x + slot / 2 << "\" y=\"" << top + plotH + strip + 20
              << "\" class=\"axis\" text-anchor=\"middle\">" << DayMonthText(stats.today - kPlotDays + 1 + d)
              << "</text>\n";
    }
    // The loop closes a line only at an empty day, so a run that lasts until today is still open
    // here.
    if (!line.empty()) o << "<polyline class=\"time-line\" points=\"" << line << "\"/>\n";
    // The strip has no axis of its own; this figure tells what its tallest possible bar stands
    // for.
    o << "<text x=\"" << left + plotW + 8 << "\" y=\"" << top + plotH + 22 << "\" class=\"axis minutes-scale\">"
      << mostMinutes << ' ' << page.E("progress_minutes_short") << "</text>\n";
    // The legend: a square in the colour of a full share for the bars, then, 200 units further
    // right, a dot for the times.
    o << "<rect x=\"" << left << "\" y=\"" << height - 16 << "\" width=\"12\" height=\"12\" rx=\"3\" fill=\""
      << Hex(ShareColor(100)) << "\"/><text x=\"" << left + 18 << "\" y=\"" << height - 6 << "\" class=\"axis\">"
      << page.E("progress_plot_right") << "</text>";
    o << "<circle cx=\"" << left + 200 << "\" cy=\"" << height - 10 << "\" r=\"4\" class=\"dot\"/><text x=\""
      << left + 210 << "\" y=\"" << height - 6 << "\" class=\"axis\">" << page.E("progress_plot_time")
      << "</text>\n</svg>\n";
}

// Gives three cells in both cases, because the table head spans three columns per window; fewer
// would shift the windows that follow. The share's background follows the percentage, and InkOn
// picks the text colour for that background.
std::string Cell(const Tally& t) {
    if (t.answers == 0) return "<td class=\"none\">\u2013</td><td></td><td></td>";
    return "<td>" + std::to_string(t.answers) +
           "</td><td class=\"share\" style=\"background:" + Hex(ShareColor(t.Percent())) +
           ";color:" + Hex(InkOn(ShareColor(t.Percent()))) + "\">" + std::to_string(t.Percent()) + "%</td><td>" +
           HtmlEscape(SecondsText(t.medianMs)) + "</td>";
}

// `recent`: the forms' mastery first, right and right in time of the newest answers.
void WriteTableHead(Page& page, const std::string& firstColumn, bool recent = false) {
    std::ostream& o = page.out_;
    o << "<thead><tr><th rowspan=\"2\">" << page.E(firstColumn) << "</th>";
    if (recent) o << "<th colspan=\"2\">" << page.E("progress_recent") << "</th>";
    // These names must be as many as kWindowCount and in the order in which the tallies of a row
    // are stored, because the second head row and the body cells follow those.
    for (const char* w : {"progress_week", "progress_month", "progress_all"})
        o << "<th colspan=\"3\">" << page.E(w) << "</th>";
    o << "</tr><tr>";
    if (recent) o << "<th>" << page.E("progress_right") << "</th><th>" << page.E("progress_in_time") << "</th>";
    for (int w = 0; w < kWindowCount; ++w)
        o << "<th>" << page.E("progress_answers") << "</th><th>" << page.E("progress_right") << "</th><th>"
          << page.E("progress_time") << "</th>";
    o << "</tr></thead>\n";
}

// Gives the two cells that the head announces when `recent` is set, also for a form without
// answers. The direction mark belongs to the share right, while the colour follows the share right
// in time.
std::string MasteryCells(const Mastery& m) {
    if (m.answers == 0) return "<td class=\"none\">\u2013</td><td></td>";
    const engine::Color fluent = ShareColor(m.FluencyPercent());
    return "<td>" + std::to_string(m.Percent()) + "%" + DirectionMark(m.direction) +
           "</td><td class=\"share\" style=\"background:" + Hex(fluent) + ";color:" + Hex(InkOn(fluent)) + "\">" +
           std::to_string(m.FluencyPercent()) + "%</td>";
}

void WriteOperations(Page& page, const ProgressStats& stats) {
    std::ostream& o = page.out_;
    o << "<table class=\"stats\" id=\"operations\">";
    WriteTableHead(page, "report_operation");
    o << "<tbody>";
    // The number serves both as the Operation and as the index into stats.operations, so the two
    // must keep the same order.
    for (int op = 0; op < kOperationCount; ++op) {
        o << "<tr><th>" << page.E(OperationNameKey(Operation(op))) << "</th>";
        for (const Tally& t : stats.operations[size_t(op)]) o << Cell(t);
        o << "</tr>\n";
    }
    o << "</tbody></table>\n";
}

void WriteForms(Page& page, const ProgressStats& stats) {
    std::ostream& o = page.out_;
    o << "<table class=\"stats\" id=\"forms\">";
    // With `recent` set the head has two columns more, which MasteryCells fills before the
    // windows' tallies; the two must stay in step.
    WriteTableHead(page, "report_form", true);
    o << "<tbody>";
    for (int f = 0; f < kFormCount; ++f) {
        // Levels count from 0 in the code and from 1 on the page.
        o << "<tr><th><span class=\"level\">" << page.E("level") << ' ' << LevelOfForm(f) + 1 << "</span> "
          << page.E(FormNameKey(f)) << "</th>" << MasteryCells(stats.mastery[size_t(f)]);
        for (const Tally& t : stats.forms[size_t(f)]) o << Cell(t);
        o << "</tr>\n";
    }
    o << "</tbody></table>\n";
}

// One row per level and one cell per form, coloured by the share right in time. Rows may differ in
// length, as each takes the forms its level has.
void WriteGrid(Page& page, const ProgressStats& stats) {
    std::ostream& o = page.out_;
    o << "<table class=\"grid\" id=\"grid\"><tbody>\n";
    for (int level = 0; level < kLevelCount; ++level) {
        o << "<tr><th>" << page.E("level") << ' ' << level + 1 << "</th>";
        const auto range = QuestionGenerator::FormsOfLevel(level);
        // The range includes its last form, hence <=.
        for (int f = range.first; f <= range.last; ++f) {
            const Mastery& m = stats.mastery[size_t(f)];
            // A form never answered gets a colour of its own, so it cannot be taken for one at 0%;
            // the cell then shows a dash.
            const engine::Color back = m.answers ? ShareColor(m.FluencyPercent()) : NoShareColor();
            o << "<td style=\"background:" << Hex(back) << ";color:" << Hex(InkOn(back)) << "\" title=\""
              << page.E(FormNameKey(f)) << "\"><b>"
              << (m.answers ? std::to_string(m.FluencyPercent()) + "%" : "\u2013")
              << "</b><small>" << page.E(FormNameKey(f)) << "</small></td>";
        }
        o << "</tr>\n";
    }
    o << "</tbody></table>\n";
}

// Lists the forms in the order WeakestForms returns them, which the ordered list numbers. With
// none to list, a note takes the place of an empty list.
void WriteWeakest(Page& page, const ProgressStats& stats) {
    std::ostream& o = page.out_;
    const std::vector<int> weakest = WeakestForms(stats);
    if (weakest.empty()) {
        o << "<p class=\"note\">" << page.E("progress_no_weak") << "</p>\n";
        return;
    }
    o << "<ol class=\"weakest\" id=\"weakest\">";
    for (int f : weakest) {
        const Mastery& m = stats.mastery[size_t(f)];
        // Needed for the median time only; the percentages and the count of answers come from the
        // mastery.
        const Tally& t = stats.forms[size_t(f)][kAllTime];
        const engine::Color back = ShareColor(m.FluencyPercent());
        o << "<li><span class=\"pill\" style=\"background:" << Hex(back) << ";color:" << Hex(InkOn(back)) << "\">"
          << m.Percent() << "% / " << m.FluencyPercent() << "%"
          << DirectionMark(m.direction) << "</span> " << page.E(FormNameKey(f))
          << " <span class=\"muted\">(" << page.E("progress_recent") << ": " << m.answers << ", "
          << HtmlEscape(SecondsText(t.medianMs)) << ")</span></li>";
    }
    o << "</ol>\n";
}

// Reads the newest misses from the log itself, since the statistics are computed from facts that
// hold no question or answer text.
void WriteMisses(Page& page, AnswerLog& log) {
    std::ostream& o = page.out_;
    const auto misses = log.RecentMisses(kReportMisses);
    if (misses.empty()) {
        o << "<p class=\"note\">" << page.E("progress_no_misses") << "</p>\n";
        return;
    }
    o << "<table class=\"misses\" id=\"misses\"><thead><tr><th>" << page.E("report_when") << "</th><th>"
      << page.E("report_player") << "</th><th>" << page.E("report_question") << "</th><th>"
      << page.E("progress_right_answer") << "</th><th>" << page.E("progress_given") << "</th></tr></thead><tbody>";
    for (const auto& m : misses) {
        // Takes the page's language so that the answers are worded like the rest of the report.
        const MissAnswers answers = ReadableAnswers(m, page.language_);
        // PlainQuestion has to run before HtmlEscape: once '<' has become an entity, it would no
        // longer find the tags to replace.
        o << "<tr><td>" << HtmlEscape(engine::WallClock::Format(m.time)) << "</td><td>" << HtmlEscape(m.player)
          << "</td><td class=\"q\">" << HtmlEscape(PlainQuestion(m.question)) << "</td><td class=\"right\">"
          << HtmlEscape(PlainQuestion(answers.expected)) << "</td><td class=\"given\">" << HtmlEscape(answers.given)
          << "</td></tr>\n";
    }
    o << "</tbody></table>\n";
}

// The class names here are the ones the writers above put out, so rename both together. Where two
// rules weigh the same the later one wins: .time and .minutes-scale must stay below .axis to give
// their labels their own colour. The text goes into the style element unescaped.
const char* kStyle = R"(
body{margin:0;background:#FFF4E0;color:#2B2D42;font:16px/1.45 system-ui,"DejaVu Sans",sans-serif}
main{max-width:880px;margin:0 auto;padding:24px 16px 48px}
h1{color:#2B2D6E;font-size:30px;margin:0 0 4px}
h2{color:#2B2D6E;font-size:20px;margin:0 0 12px}
.sub{color:#5C5F77;margin:0 0 20px}
section{background:#fff;border-radius:18px;padding:18px 20px;margin:0 0 18px;box-shadow:0 3px 0 #FFE3B8}
.plot{width:100%;height:auto;display:block}
.rule{stroke:#E4E6EE;stroke-width:1}
.axis{font-size:12px;fill:#5C5F77}
.time{fill:#C06A12}
.time-line{fill:none;stroke:#F28C28;stroke-width:2.5;stroke-linejoin:round;stroke-linecap:round}
.dot{fill:#fff;stroke:#F28C28;stroke-width:2.5}
.minutes{fill:#4A2585}
.minutes-scale{fill:#4A2585}
.goal{color:#0F766E;font-weight:600;margin:0 0 18px}
table{border-collapse:separate;border-spacing:3px;width:100%}
th{text-align:left;font-weight:600;color:#2B2D6E;font-size:14px}
td{text-align:center;font-size:14px;padding:4px 6px;border-radius:6px;background:#FFF9EF}
td.none{color:#9AA0B4}
.stats thead th{text-align:center;font-size:12px;color:#5C5F77}
.grid td{padding:8px 4px;width:14%;vertical-align:top}
.grid td b{display:block;font-size:18px}
.grid td small{display:block;font-size:11px;line-height:1.2;opacity:.9}
.level{display:inline-block;min-width:64px;color:#5C5F77;font-weight:400}
.weakest li{margin:6px 0}
.pill{display:inline-block;min-width:46px;text-align:center;border-radius:12px;padding:1px 8px;font-weight:700}
.muted{color:#5C5F77;font-size:14px}
.note{color:#5C5F77}
.misses td.q{font-weight:600}
.misses td.right{color:#17806B;font-weight:700}
.misses td.given{color:#C2185B;text-decoration:line-through}
)";

} // namespace

// Escapes both kinds of quote as well, so the result fits inside an attribute, as in the titles of
// the plot and the grid. It goes through the text once and does not look at its own output, but a
// second call would escape again: "&lt;" would become "&amp;lt;". Bytes of UTF-8 characters beyond
// ASCII pass unchanged.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

bool WriteHtmlReport(AnswerLog& log, const ReportHeading& heading, std::ostream& out) {
    // Any language but "id" falls back to English, so only these two codes reach the lang
    // attribute and the text table.
    const std::string language = heading.language == "id" ? "id" : "en";
    Page page(out, language);
    // The statistics and the goal below take their day from the same heading.now, so both agree on
    // what today is.
    const ProgressStats stats = ComputeStats(log.Facts(), DayOf(heading.now));
    // The policy stands before the style element, since a policy in a meta tag governs only what
    // follows it. It must allow inline styles, which the page uses in the style element and on
    // single cells. It is written unescaped into a double-quoted attribute, so it may hold no
    // double quote.
    out << "<!DOCTYPE html>\n<html lang=\"" << language << "\"><head><meta charset=\"utf-8\">"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        << "<meta http-equiv=\"Content-Security-Policy\" content=\"" << kReportPolicy << "\">"
        << "<title>" << page.E("report_title") << " \u2013 " << HtmlEscape(heading.player) << "</title><style>"
        << kStyle << "</style></head><body><main>\n";
    out << "<h1>" << page.E("report_title") << "</h1><p class=\"sub\"><span id=\"player\">"
        << HtmlEscape(heading.player) << "</span> \u00B7 " << page.E("report_made") << ' '
        << HtmlEscape(engine::WallClock::Format(heading.now)) << "</p>\n";
    // ProgressTowards needs the facts oldest first, just as the log hands them over here.
    out << "<p class=\"goal\" id=\"goal\">" << page.E("goal_title") << ": "
        << HtmlEscape(GoalAmountText(heading.goal, language)) << " \u00B7 "
        << HtmlEscape(GoalProgressText(heading.goal, ProgressTowards(heading.goal, log.Facts(), DayOf(heading.now)),
                                       language))
        << "</p>\n";
    out << "<section><h2>" << page.E("progress_plot") << "</h2>\n";
    WritePlot(page, stats);
    out << "</section>\n<section><h2>" << page.E("progress_weakest") << "</h2>\n";
    WriteWeakest(page, stats);
    out << "</section>\n<section><h2>" << page.E("progress_grid") << "</h2>\n";
    WriteGrid(page, stats);
    out << "</section>\n<section><h2>" << page.E("progress_operations") << "</h2>\n";
    WriteOperations(page, stats);
    out << "</section>\n<section><h2>" << page.E("report_form") << "</h2>\n";
    WriteForms(page, stats);
    out << "</section>\n<section><h2>" << page.E("progress_misses") << "</h2>\n";
    WriteMisses(page, log);
    out << "</section>\n</main></body></html>\n";
    // Pushes out what is still buffered, so that the result also covers a write that fails only
    // now.
    out.flush();
    return bool(out);
}

} // namespace kalova

/*
 * Turns a match record into a CSV table and an HTML page and keeps both in the reports folder. The
 * two writers only fill a stream, which lets SaveMatchReport aim them at temporary files and
 * rename those once they are complete. LatestMatchReports later reads the same folder and depends
 * on the file names starting with the time. The ranking table shows what the record holds, so the
 * record should be finished before it is written.
 */
#include "multi/report/MatchReportFiles.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "locale/LanguageController.h"
#include "progress/CsvExport.h"
#include "progress/HtmlReport.h"

namespace kalova {
namespace {

namespace fs = std::filesystem;

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

// Whole percent, cut off and not rounded: 2 of 3 gives 66%. A player without answers gets "-",
// which also avoids dividing by zero.
std::string Percent(int part, int whole) { return whole > 0 ? std::to_string(part * 100 / whole) + "%" : "-"; }

// A file name from the time and the room: letters and digits kept, the rest "-".
std::string FileStem(const MatchReport& report, const ReportWords& words) {
    // The time must stay in front of the room, as LatestMatchReports sorts by name. "2026-12-25
    // 10:14" with room "Class 5" becomes "match-2026-12-25-10-14-Class-5".
    std::string stem = "match-" + words.when + "-" + report.Room();
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    // A long room name loses its end, while the time at the front survives.
    return stem.substr(0, 80);
}

} // namespace

void WriteMatchCsv(const MatchReport& report, std::ostream& out) {
    out << "player,question,text,expected,right,seconds,scored_by\n";
    // One row per answer, so a question that nobody answered leaves no row here; the HTML page
    // still lists it.
    for (const MatchReport::Question& q : report.Questions())
        for (const MatchReport::Answer& a : q.answers)
            out << CsvField(a.player) << ',' << q.number << ',' << CsvField(q.text) << ',' << CsvField(q.expected)
                << ',' << (a.right ? "yes" : "no") << ',' << Seconds(a.seconds) << ',' << CsvField(q.scoredBy) << '\n';
}

void WriteMatchHtml(const MatchReport& report, const ReportWords& words, std::ostream& out) {
    // Looks a label up in the report's language and escapes it, ready for the markup. Texts that
    // don't come through T, such as names and questions, need their own HtmlEscape.
    auto T = [&words](const char* key) { return HtmlEscape(LanguageController::GetString(words.language, key)); };
    out << "<!DOCTYPE html><html lang=\"" << (words.language == "id" ? "id" : "en")
        << "\"><head><meta charset=\"utf-8\"><title>" << T("match_report_title") << "</title><style>"
        << "body{font-family:sans-serif;margin:2em;color:#23254a;background:#fff8ec}"
        << "table{border-collapse:collapse;margin:1em 0}td,th{border:1px solid #c9bfae;padding:.3em .7em;"
        << "text-align:left}th{background:#2b2d6e;color:#fff}h1{margin-bottom:0}.sub{color:#5b5d7a}"
        << "</style></head><body>";
    out << "<h1>" << T("match_report_title") << ": " << HtmlEscape(report.Room()) << "</h1><p class=\"sub\">"
        << HtmlEscape(words.when) << " &middot; " << report.Questions().size() << " " << T("match_report_questions")
        << "</p>";

    out << "<h2>" << T("match_report_ranking") << "</h2><table><tr><th>#</th><th>" << T("match_report_player") << "</th><th>"
        << T("match_report_points") << "</th><th>" << T("match_report_right_share") << "</th><th>" << T("match_report_median_time")
        << "</th></tr>";
    // Places simply count the rows of the ranking, so players with equal points still get
    // different places.
    int place = 0;
    for (const MatchReport::Player& p : report.Ranking()) {
        MatchReport::PlayerFigures f = report.FiguresOf(p.name);
        out << "<tr><td>" << ++place << "</td><td>" << HtmlEscape(p.name) << "</td><td>" << p.points << "</td><td>"
            << Percent(f.right, f.answers) << "</td><td>" << Seconds(f.medianSeconds) << " s</td></tr>";
    }
    out << "</table>";

    // Draws both question tables. The median covers right answers only: right ones after 2 and 4
    // seconds and a wrong one after 9 show "2 / 3" and "3.00 s". Without a right answer it shows
    // "-".
    auto questionRows = [&](const std::vector<const MatchReport::Question*>& questions) {
        out << "<table><tr><th>#</th><th>" << T("match_report_question") << "</th><th>" << T("match_report_expected") << "</th><th>"
            << T("match_report_got_it") << "</th><th>" << T("match_report_median_right") << "</th><th>" << T("match_report_scored_by")
            << "</th></tr>";
        for (const MatchReport::Question* q : questions) {
            int right = 0;
            std::vector<double> times;
            for (const MatchReport::Answer& a : q->answers)
                if (a.right) {
                    ++right;
                    times.push_back(a.seconds);
                }
            out << "<tr><td>" << q->number << "</td><td>" << HtmlEscape(q->text) << "</td><td>"
                << HtmlEscape(q->expected) << "</td><td>" << right << " / " << q->answers.size() << "</td><td>"
                << (times.empty() ? "-" : Seconds(MatchReport::Median(times)) + " s") << "</td><td>"
                << (q->scoredBy.empty() ? "-" : HtmlEscape(q->scoredBy)) << "</td></tr>";
        }
        out << "</table>";
    };
    out << "<h2>" << T("match_report_hardest") << "</h2>";
    questionRows(report.Hardest(5));
    out << "<h2>" << T("match_report_every_question") << "</h2>";
    std::vector<const MatchReport::Question*> all;
    for (const MatchReport::Question& q : report.Questions()) all.push_back(&q);
    questionRows(all);
    out << "</body></html>\n";
}

std::string SaveMatchReport(const MatchReport& report, const ReportWords& words, const std::string& folder,
                            std::string& error) {
    std::error_code ec;
    fs::path dir = fs::path(folder) / "reports";
    // A folder that already exists is no error, so this runs before every save.
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return "";
    }
    std::string stem = FileStem(report, words);
    // Each file is written whole under a temporary name first, so no half report is ever listed.
    auto save = [&](const std::string& extension, auto write) {
        fs::path final = dir / (stem + extension), part = dir / (stem + extension + ".part");
        {
            // The inner block closes the file before the rename, because some systems refuse to
            // rename an open file.
            std::ofstream out(part, std::ios::binary);
            write(out);
            // Flushing here brings out a failed write, such as on a full disk, while the file
            // still has its temporary name.
            if (!out.flush()) return false;
        }
        // Both names are in the same folder, and a file already under the final name is replaced.
        fs::rename(part, final, ec);
        return !ec;
    };
    // A failed CSV stops the chain, so the page, which is the file that gets listed, is written
    // only after the table is in place.
    bool ok = save(".csv", [&](std::ostream& o) { WriteMatchCsv(report, o); }) &&
              save(".html", [&](std::ostream& o) { WriteMatchHtml(report, words, o); });
    if (!ok) {
        error = "cannot write the report into " + dir.string();
        return "";
    }
    return (dir / (stem + ".html")).string();
}

std::vector<std::string> LatestMatchReports(const std::string& folder, size_t count) {
    std::vector<std::string> pages;
    std::error_code ec;
    // A folder that can't be opened sets ec and gives an empty loop, hence an empty list. A
    // leftover "x.html.part" has the extension ".part" and is passed over.
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / "reports", ec))
        if (entry.path().extension() == ".html") pages.push_back(entry.path().string());
    // The names start with the time, so the newest sort last.
    std::sort(pages.rbegin(), pages.rend());
    // Sorting through reverse iterators has put the newest first, so the cut drops the oldest.
    if (pages.size() > count) pages.resize(count);
    return pages;
}

} // namespace kalova

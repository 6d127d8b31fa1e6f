/*
 * Turns a finished match record into a CSV and an HTML page, and finds the pages again later.
 * SaveMatchReport derives one stem from the start and room and passes both writers to
 * AddFilesOnce, which places the two files under a shared name. LatestMatchReports relies on that
 * naming: the prefix marks a match's file and the time after it gives the order.
 */
#include "multi/report/MatchReportFiles.h"
#include <algorithm>
#include <filesystem>
#include "locale/LanguageController.h"
#include "multi/report/ReportFolder.h"
#include "multi/report/ReportPage.h"
#include "progress/AnswerWords.h"
#include "progress/CsvExport.h"
#include "progress/HtmlReport.h"

namespace kalova {
namespace {

namespace fs = std::filesystem;

// A file name from the start and the room: letters and digits kept, the rest "-".
std::string FileStem(const MatchReport& report) {
    // The "match-" prefix is what IsMatchFile looks for. Start "2030-01-02 09:05:00" and room "Lab
    // 7" give "match-2030-01-02-09-05-00-Lab-7".
    std::string stem = "match-" + report.When() + "-" + report.Room();
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    // The time stands before the room, so the cut shortens a long room name and leaves the
    // sortable part whole.
    return stem.substr(0, 80);
}

} // namespace

// Writes a row per answer, so a question nobody answered leaves no trace in the CSV. The fields
// must stay in the order of kMatchCsvHeader. A memorize string has an empty form cell but still
// gets a form name.
void WriteMatchCsv(const MatchReport& report, const std::string& language, std::ostream& out) {
    out << kMatchCsvHeader << '\n';
    for (const MatchReport::Question& q : report.Questions())
        for (const MatchReport::Answer& a : q.answers)
            out << CsvField(a.player.name) << ',' << q.number << ',' << CsvField(PlainQuestion(q.text)) << ','
                << CsvField(q.expected) << ',' << (a.right ? "yes" : "no") << ',' << SecondsCell(a.seconds) << ','
                << CsvField(q.scoredBy) << ',' << (q.form >= 0 ? std::to_string(q.form) : "") << ','
                << CsvField(FormName(language, q.form)) << ',' << a.player.device << ',' << CsvField(report.When())
                << ',' << CsvField(report.Room()) << '\n';
}

void WriteMatchHtml(const MatchReport& report, const std::string& language, std::ostream& out) {
    ReportPage page(out, language);
    auto T = [&page](const char* key) { return page.T(key); };
    page.Begin(T("match_report_title") + ": " + HtmlEscape(report.Room()));
    out << "<p class=\"sub\">" << HtmlEscape(report.When()) << " &middot; " << report.Questions().size() << " "
        << T("match_report_questions") << "</p>";

    out << "<h2>" << T("match_report_ranking") << "</h2><table><tr><th>#</th><th>" << T("match_report_player")
        << "</th><th>" << T("class_device") << "</th><th>" << T("match_report_points") << "</th><th>"
        << T("match_report_right_share") << "</th><th>" << T("match_report_median_time") << "</th></tr>";
    int place = 0;
    for (const MatchReport::Player& p : report.Ranking()) {
        // Looked up by name and device together, so two players of one name each get their own
        // share and median.
        const AnswerFigures f = report.FiguresOf(p.who);
        out << "<tr><td>" << ++place << "</td><td>" << HtmlEscape(p.who.name) << "</td><td>"
            << page.Device(p.who.device) << "</td><td>" << p.points << "</td>" << page.ShareCell(f) << "<td>"
            << MedianText(f.MedianSeconds()) << "</td></tr>";
    }
    out << "</table>";

    // Shared by the hardest and the full table, which therefore always have the same columns. It
    // takes pointers so that either order can be shown without copying questions.
    auto questionRows = [&](const std::vector<const MatchReport::Question*>& questions) {
        out << "<table><tr><th>#</th><th>" << T("match_report_question") << "</th><th>" << T("match_report_expected")
            << "</th><th>" << T("report_form") << "</th><th>" << T("match_report_got_it") << "</th><th>"
            << T("match_report_median_right") << "</th><th>" << T("match_report_scored_by") << "</th></tr>";
        for (const MatchReport::Question* q : questions) {
            int right = 0;
            // Only right answers give times: with right answers at 4 and 6 seconds and a wrong one
            // at 1, the cell shows 2 / 3 and the median is taken over 4 and 6.
            std::vector<double> times;
            for (const MatchReport::Answer& a : q->answers)
                if (a.right) {
                    ++right;
                    times.push_back(a.seconds);
                }
            out << "<tr><td>" << q->number << "</td><td>" << HtmlEscape(PlainQuestion(q->text)) << "</td><td>"
                << HtmlEscape(q->expected) << "</td><td>" << HtmlEscape(FormName(language, q->form)) << "</td><td>"
                << right << " / " << q->answers.size() << "</td><td>" << MedianText(Median(times)) << "</td><td>"
                << (q->scoredBy.empty() ? "\u2013" : HtmlEscape(q->scoredBy)) << "</td></tr>";
        }
        out << "</table>";
    };
    out << "<h2>" << T("match_report_hardest") << "</h2>";
    // In a match of five questions or fewer, every question appears in this table as well as in
    // the next.
    questionRows(report.Hardest(5));
    out << "<h2>" << T("match_report_every_question") << "</h2>";
    std::vector<const MatchReport::Question*> all;
    // Binding by reference matters: the address must be that of the stored question, not of a loop
    // copy.
    for (const MatchReport::Question& q : report.Questions()) all.push_back(&q);
    questionRows(all);
    page.End();
}

std::string SaveMatchReport(const MatchReport& report, const std::string& language, const std::string& folder,
                            std::string& error) {
    // The folder has to exist first, because the files are written in it under temporary names
    // before they get their own.
    const std::string dir = MakeReportsFolder(folder, error);
    if (dir.empty()) return "";
    const std::string stem = AddFilesOnce(
        fs::path(dir) / FileStem(report),
        {{".csv", [&](std::ostream& o) { WriteMatchCsv(report, language, o); }},
         {".html", [&](std::ostream& o) { WriteMatchHtml(report, language, o); }}},
        error);
    // Built from the stem that was really taken, which may end in "-2" or higher, and not from the
    // one asked for.
    return stem.empty() ? "" : stem + ".html";
}

// A folder that cannot be opened gives an empty list. Stems are compared because "-" sorts before
// ".": by full names "x-2.html" would come before "x.html" and look older, while by stems "x"
// comes before "x-2". Sorting through reverse iterators puts the newest first.
std::vector<std::string> LatestMatchReports(const std::string& folder, size_t count) {
    std::vector<std::string> pages;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / "reports", ec))
        if (IsMatchFile(entry.path(), ".html")) pages.push_back(entry.path().string());
    // The names start with the time, and a later match of the same name has a number added: by
    // their stems the newest sort last.
    std::sort(pages.rbegin(), pages.rend(),
              [](const std::string& a, const std::string& b) { return fs::path(a).stem() < fs::path(b).stem(); });
    // The newest stand in front by now, so the cut drops the oldest.
    if (pages.size() > count) pages.resize(count);
    return pages;
}

} // namespace kalova

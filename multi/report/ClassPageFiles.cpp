/*
 * Turns the kept matches into a spreadsheet file and a web page. SaveClassPage makes the folder,
 * reads the matches, builds one ClassView and hands it to both writers, so the two files show the
 * same figures. The writers only read the view and write to a stream; the one sum they make
 * themselves is each child's points. A child's matches refer to the view's match list by index, so
 * that list must not be reordered once the view is built.
 */
#include "multi/report/ClassPageFiles.h"
#include <filesystem>
#include "multi/report/ReportFolder.h"
#include "multi/report/ReportPage.h"
#include "progress/CsvExport.h"
#include "progress/HtmlReport.h"
#include "progress/ReportFiles.h"

namespace kalova {
namespace {

namespace fs = std::filesystem;

// A form below 0 has no number to show, so its cell stays empty and the form's name alone tells
// it.
std::string FormCell(int form) { return form >= 0 ? std::to_string(form) : ""; }

// Forms in the order of the game's levels; a memorize string last.
std::vector<int> FormsAsked(const ClassView& view) {
    std::vector<int> forms;
    // The map runs from its lowest key, so -1 would come first: keys -1, 0, 2 become 0, 2, -1. The
    // order returned here is the order of the table's columns.
    for (const auto& [form, figures] : view.forms)
        if (form >= 0) forms.push_back(form);
    if (view.forms.count(-1)) forms.push_back(-1);
    return forms;
}

// A link to a file beside the page: its name with every byte a URL may not hold escaped.
std::string RelativeLink(const std::string& fileName) {
    const std::string url = FileUrl(fileName);
    // FileUrl puts the scheme in front, which would make the link absolute. Cutting it off leaves
    // a name that resolves beside the page, so the folder can be moved as a whole.
    return url.substr(std::string("file://").size());
}

} // namespace

void WriteClassCsv(const ClassView& view, const std::string& language, std::ostream& out) {
    out << kClassCsvHeader << '\n';
    for (const ClassChild& child : view.children) {
        // Writes the columns in kClassCsvHeader's order, so a change to one needs the same change
        // in the other. Names, time and room go through CsvField because a comma in them would
        // otherwise start a new column. Cells that mean nothing for a scope come in as empty
        // texts.
        auto row = [&](const char* scope, const std::string& time, const std::string& room, const std::string& form,
                       const std::string& formName, const AnswerFigures& f, const std::string& points) {
            out << CsvField(child.name) << ',' << child.device << ',' << scope << ',' << CsvField(time) << ','
                << CsvField(room) << ',' << form << ',' << CsvField(formName) << ',' << f.Answers() << ','
                << f.Right() << ',' << ShareCell(f) << ',' << SecondsCell(f.MedianSeconds()) << ',' << points
                << '\n';
        };
        // The "all" row comes before the match rows, so the points are summed ahead of it: matches
        // with 3 and 5 points give 8.
        int points = 0;
        for (const ClassChild::InMatch& m : child.matches) points += m.points;
        row("all", "", "", "", "", child.all, std::to_string(points));
        for (const ClassChild::InMatch& m : child.matches) {
            const ClassMatch& match = view.matches[m.match];
            row("match", match.time, match.room, "", "", m.figures, std::to_string(m.points));
        }
        // Points stay empty here, as they are held per match and not per form.
        for (const auto& [form, figures] : child.forms)
            row("form", "", "", FormCell(form), FormName(language, form), figures, "");
    }
}

void WriteClassHtml(const ClassView& view, const std::string& language, const std::string& made, std::ostream& out) {
    ReportPage page(out, language);
    auto T = [&page](const char* key) { return page.T(key); };
    auto head = [&](std::initializer_list<const char*> keys) {
        out << "<tr>";
        for (const char* key : keys) out << "<th>" << T(key) << "</th>";
        out << "</tr>";
    };
    page.Begin(T("class_title"));
    out << "<p class=\"sub\">" << T("report_made") << ' ' << HtmlEscape(made) << " &middot; " << view.matches.size()
        << ' ' << T("class_matches_counted") << " &middot; " << view.children.size() << ' '
        << T("class_children_counted") << "</p>";
    // Without matches there is nothing to put in the tables. The page still has to be closed, so
    // End is called on this way out as well as at the bottom.
    if (view.matches.empty()) {
        out << "<p>" << T("reports_none") << "</p>";
        page.End();
        return;
    }

    out << "<h2>" << T("class_children") << "</h2><table>";
    head({"match_report_player", "class_device", "class_matches", "class_answers", "match_report_right_share",
          "match_report_median_time"});
    // The page's ShareCell writes its whole table cell, which is why none is opened or closed
    // around it, here and in the tables below.
    for (const ClassChild& child : view.children)
        out << "<tr><td>" << HtmlEscape(child.name) << "</td><td>" << page.Device(child.device) << "</td><td>"
            << child.matches.size() << "</td><td>" << child.all.Answers() << "</td>" << page.ShareCell(child.all)
            << "<td>" << MedianText(child.all.MedianSeconds()) << "</td></tr>";
    out << "</table>";

    // Children down, the forms the class was asked across: where each one stands.
    const std::vector<int> forms = FormsAsked(view);
    out << "<h2>" << T("class_by_form") << "</h2><table><tr><th>" << T("match_report_player") << "</th>";
    for (int form : forms) out << "<th>" << HtmlEscape(FormName(language, form)) << "</th>";
    out << "</tr>";
    // A child never asked a form still gets a cell, made from empty figures; leaving it out would
    // shift the later cells under the wrong headings. `who` is written as it comes, so callers
    // must escape names first.
    auto formRow = [&](const std::string& who, const std::map<int, AnswerFigures>& figures) {
        out << "<tr><td>" << who << "</td>";
        for (int form : forms) {
            auto it = figures.find(form);
            out << page.ShareCell(it == figures.end() ? AnswerFigures{} : it->second);
        }
        out << "</tr>";
    };
    for (const ClassChild& child : view.children)
        formRow(HtmlEscape(child.name) + (child.device.empty() ? "" : " &middot; " + page.Device(child.device)),
                child.forms);
    formRow("<b>" + T("class_whole") + "</b>", view.forms);
    out << "</table>";

    out << "<h2>" << T("class_history") << "</h2>";
    for (const ClassChild& child : view.children) {
        out << "<h3>" << HtmlEscape(child.name) << " <span class=\"sub\">" << page.Device(child.device)
            << "</span></h3><table>";
        head({"class_started", "class_room", "match_report_points", "class_answers", "match_report_right_share",
              "match_report_median_time"});
        // Summed along with the rows for the closing line. Its other figures come from child.all,
        // since shares and medians can't be added up row by row.
        int points = 0;
        for (const ClassChild::InMatch& m : child.matches) {
            const ClassMatch& match = view.matches[m.match];
            points += m.points;
            out << "<tr><td>" << HtmlEscape(match.time) << "</td><td>" << HtmlEscape(match.room) << "</td><td>"
                << m.points << "</td><td>" << m.figures.Answers() << "</td>" << page.ShareCell(m.figures) << "<td>"
                << MedianText(m.figures.MedianSeconds()) << "</td></tr>";
        }
        out << "<tr><td colspan=\"2\"><b>" << T("class_all_matches") << "</b></td><td>" << points << "</td><td>"
            << child.all.Answers() << "</td>" << page.ShareCell(child.all) << "<td>"
            << MedianText(child.all.MedianSeconds()) << "</td></tr></table>";
    }

    out << "<h2>" << T("class_roster") << "</h2><table>";
    head({"class_device", "class_names", "class_matches", "class_last"});
    for (const ClassDevice& device : view.roster) {
        std::string names;
        for (const std::string& name : device.names) names += (names.empty() ? "" : ", ") + HtmlEscape(name);
        out << "<tr><td>" << page.Device(device.device) << "</td><td>" << names << "</td><td>" << device.matches
            << "</td><td>" << HtmlEscape(device.lastSeen) << "</td></tr>";
    }
    out << "</table>";

    out << "<h2>" << T("class_kept") << "</h2><table>";
    head({"class_started", "class_room", "class_questions", "class_answers", "match_report_title"});
    for (const ClassMatch& match : view.matches)
        out << "<tr><td>" << HtmlEscape(match.time) << "</td><td>" << HtmlEscape(match.room) << "</td><td>"
            << match.questions << "</td><td>" << match.answers.size() << "</td><td><a href=\""
            << HtmlEscape(RelativeLink(match.page)) << "\">" << HtmlEscape(match.page) << "</a></td></tr>";
    out << "</table>";
    page.End();
}

std::string SaveClassPage(const std::string& folder, const std::string& language, const std::string& made,
                          std::string& error) {
    const std::string dir = MakeReportsFolder(folder, error);
    if (dir.empty()) return "";
    const ClassView view = BuildClassView(ReadKeptMatches(folder));
    const fs::path html = fs::path(dir) / "class.html";
    // The CSV goes first, and its failure stops the page from being written; if only the page
    // fails, the new CSV stays in place. Either way the caller gets an empty path.
    if (!ReplaceFile(fs::path(dir) / "class.csv", [&](std::ostream& o) { WriteClassCsv(view, language, o); }, error) ||
        !ReplaceFile(html, [&](std::ostream& o) { WriteClassHtml(view, language, made, o); }, error))
        return "";
    return html.string();
}

} // namespace kalova

// The teacher's report of a match: what it records, its figures, and the two
// files it becomes, with every name escaped for its format.
#include "multi/report/MatchReport.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include "multi/report/MatchReportFiles.h"

namespace kalova {
namespace {

MatchReport Played() {
    MatchReport r;
    r.Begin("Ann 42");
    r.Ask("3+4", "7", 10);
    r.Answered("Budi", false, 11);
    r.Answered("=cmd|' /C calc'!A0", true, 12.5); // a name a spreadsheet would run
    r.Answered("Citra", true, 13);                // right but late: the question was taken
    r.Ask("9-5", "4", 20);
    r.Answered("Budi", false, 21);
    r.Answered("<script>alert(1)</script>", false, 26);
    // Citra ends with 0 although her answer was right, as only the first right answer scores.
    r.Finish({{"=cmd|' /C calc'!A0", 1}, {"Budi", 0}, {"Citra", 0}, {"<script>alert(1)</script>", 0}});
    return r;
}

TEST(MatchReport, KeepsWhoGotEachQuestionHowFastAndWhichWereHardest) {
    MatchReport r = Played();
    ASSERT_EQ(r.Questions().size(), 2u);
    EXPECT_EQ(r.Questions()[0].scoredBy, "=cmd|' /C calc'!A0") << "the first right answer scores";
    EXPECT_EQ(r.Questions()[1].scoredBy, "");
    MatchReport::PlayerFigures budi = r.FiguresOf("Budi");
    EXPECT_EQ(budi.answers, 2);
    EXPECT_EQ(budi.right, 0);
    // Budi answered at 11 and 21 to questions asked at 10 and 20, so both delays are 1 second.
    EXPECT_DOUBLE_EQ(budi.medianSeconds, 1.0);
    EXPECT_EQ(r.FiguresOf("Citra").right, 1) << "a late right answer is still right";
    EXPECT_DOUBLE_EQ(r.FiguresOf("Citra").medianSeconds, 3.0);
    // The argument is an upper limit: five are asked for, but the match had only two questions.
    auto hardest = r.Hardest(5);
    ASSERT_EQ(hardest.size(), 2u);
    EXPECT_EQ(hardest[0]->text, "9-5") << "nobody got it";
    // A median of nothing is 0, so a player without answers needs no special case.
    EXPECT_EQ(MatchReport::Median({}), 0);
}

TEST(MatchReport, TheCsvHasARowPerPlayerAndQuestionAndRunsNoFormula) {
    std::ostringstream csv;
    WriteMatchCsv(Played(), csv);
    std::istringstream lines(csv.str());
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(header, "player,question,text,expected,right,seconds,scored_by");
    // The apostrophe before the scorer's name makes a spreadsheet take the cell as text instead of
    // a formula.
    EXPECT_EQ(first, "Budi,1,3+4,7,no,1.00,'=cmd|' /C calc'!A0");
    const std::string text = csv.str();
    // Counting line ends also shows that the last row is terminated and that no field contains a
    // line break.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6) << "a header and five answers";
}

TEST(MatchReport, ThePageEscapesEveryNameAndSpeaksTheHostsLanguage) {
    for (const char* language : {"en", "id"}) {
        std::ostringstream html;
        WriteMatchHtml(Played(), {language, "2026-12-25 10:14"}, html);
        const std::string page = html.str();
        EXPECT_EQ(page.find("<script>"), std::string::npos) << language;
        EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos) << language;
        EXPECT_EQ(page.find("http"), std::string::npos) << "nothing is fetched from anywhere";
        // The language is a plain char pointer, so it is turned into a string to compare the text
        // and not the address.
        EXPECT_NE(page.find(std::string(language) == "id" ? "Soal tersulit" : "The hardest questions"),
                  std::string::npos);
        // The count includes Citra's late answer, which was right without scoring.
        EXPECT_NE(page.find("<td>2 / 3</td>"), std::string::npos) << "two of three got the first question right";
    }
}

TEST(MatchReport, FilesGoIntoTheReportsFolderAndTheNewestIsListedFirst) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kalova-report-" + std::to_string(getpid()));
    // Reports left by an earlier run with the same id would otherwise appear in the list.
    std::filesystem::remove_all(folder);
    std::string error;
    std::string older = SaveMatchReport(Played(), {"en", "2026-12-25 10:14"}, folder.string(), error);
    std::string newer = SaveMatchReport(Played(), {"en", "2026-12-25 11:02"}, folder.string(), error);
    ASSERT_FALSE(newer.empty()) << error;
    // The returned path is that of the page, and the CSV lies beside it under the same stem.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(newer).replace_extension(".csv")));
    EXPECT_EQ(LatestMatchReports(folder.string(), 5), (std::vector<std::string>{newer, older}));
    // Spaces and the colon turn into hyphens, both in the time and in the name given to Begin.
    EXPECT_EQ(std::filesystem::path(newer).filename(), "match-2026-12-25-11-02-Ann-42.html");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace kalova

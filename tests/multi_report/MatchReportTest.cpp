// The teacher's report of a match: what it records, its figures, and the two
// files it becomes, with every name escaped for its format and no report
// ever written over another.
#include "multi/report/MatchReport.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include "multi/report/DeviceTag.h"
#include "multi/report/MatchReportFiles.h"
#include "progress/HtmlReport.h"
#include "tests/support/SmallDisk.h"

namespace kalova {
namespace {

namespace fs = std::filesystem;

// Builds one small three-question match in code, turns it into CSV and HTML, and compares both
// with exact text. Played makes the match, Csv and Page render it into strings, and the
// ReportFolder tests save it to disk through SaveMatchReport and read the files back. Those tests
// share a scratch folder, where they check naming, listing order, failed writes and several
// processes saving at once. The expected figures come from the times in Played, so a change there
// moves the numbers in the tests.
const MatchReport::Who kBudi{"Budi", "0a1b2c3d"}, kFormula{"=cmd|' /C calc'!A0", "11111111"},
    kCitra{"Citra", ""}, kScript{"<script>alert(1)</script>", "22222222"}, kDewi{"Dewi", "33333333"};

// Ask takes the text, the right answer, the form and the time asked; Answered takes the player,
// whether they were right and the time, so an answer's seconds are the difference. Budi takes
// 11-10, 21-20 and 32-30, that is 1, 1 and 2 seconds, with two of three right.
MatchReport Played(const std::string& when = "2026-12-25 10:14:05") {
    MatchReport r;
    r.Begin("Ann 42", when);
    r.Ask("3+4", "7", 0, 10);
    r.Answered(kBudi, false, 11);
    r.Answered(kFormula, true, 12.5); // a name a spreadsheet would run
    r.Answered(kCitra, true, 13);     // right but late: the question was taken
    r.Ask("<sprite=3> + <sprite=5>", "8", 14, 20);
    r.Answered(kBudi, true, 21);
    r.Answered(kScript, false, 26);
    r.Ask("9-5", "4", 1, 30);
    r.Answered(kBudi, true, 32);
    // Dewi was in the match and never answered.
    r.Finish({{kBudi, 2}, {kFormula, 1}, {kCitra, 0}, {kScript, 0}, {kDewi, 0}});
    return r;
}

std::string Csv(const MatchReport& r, const std::string& language = "en") {
    std::ostringstream csv;
    WriteMatchCsv(r, language, csv);
    return csv.str();
}

std::string Page(const MatchReport& r, const std::string& language) {
    std::ostringstream html;
    WriteMatchHtml(r, language, html);
    return html.str();
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MatchReport, KeepsWhoGotEachQuestionHowFastAndWhichWereHardest) {
    MatchReport r = Played();
    ASSERT_EQ(r.Questions().size(), 3u);
    EXPECT_EQ(r.Questions()[0].scoredBy, kFormula.name) << "the first right answer scores";
    EXPECT_EQ(r.Questions()[1].form, 14);
    AnswerFigures budi = r.FiguresOf(kBudi);
    EXPECT_EQ(budi.Answers(), 3);
    EXPECT_EQ(budi.Right(), 2);
    EXPECT_EQ(budi.Percent(), 67) << "2 of 3 rounds as on the progress screen";
    // The middle of 1, 1 and 2 seconds. The result is empty for a player without answers, so it
    // must be tested before it is read.
    EXPECT_DOUBLE_EQ(*budi.MedianSeconds(), 1.0);
    EXPECT_EQ(r.FiguresOf(kCitra).Right(), 1) << "a late right answer is still right";
    EXPECT_EQ(r.FiguresOf({"Budi", "ffffffff"}).Answers(), 0) << "another device's Budi is another child";
    EXPECT_FALSE(r.FiguresOf(kDewi).MedianSeconds()) << "no answers, no median";
    // Asking for five of three questions returns all three. The shares right are 2/3, 1/2 and 1/1,
    // so question 2 comes first.
    auto hardest = r.Hardest(5);
    ASSERT_EQ(hardest.size(), 3u);
    EXPECT_EQ(hardest[0]->number, 2) << "one of two got it";
}

TEST(MatchReport, TheCsvHasARowPerPlayerAndQuestionInPlainTextWithItsFormAndRunsNoFormula) {
    std::istringstream lines(Csv(Played()));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 7u) << "a header and six answers";
    EXPECT_EQ(rows[0], kMatchCsvHeader);
    // The scorer's name starts with an equals sign, which a spreadsheet would read as a formula,
    // so the cell gets a leading apostrophe. The 1.00 is Budi's answer at 11 to a question asked
    // at 10.
    EXPECT_EQ(rows[1], "Budi,1,3+4,7,no,1.00,'=cmd|' /C calc'!A0,0,adding two single digits,0a1b2c3d,"
                       "2026-12-25 10:14:05,Ann 42");
    EXPECT_EQ(rows[4], "Budi,2,\u2462 + \u2464,8,yes,1.00,Budi,14,adding two pictures,0a1b2c3d,2026-12-25 10:14:05,Ann 42")
        << "a picture question as readable text";
    EXPECT_EQ(rows[3].substr(0, 6), "Citra,");
    EXPECT_NE(rows[3].find(",,2026-12-25"), std::string::npos) << "a device without a token has an empty cell";
    EXPECT_NE(Csv(Played(), "id").find(",penjumlahan dua gambar,"), std::string::npos);
}

TEST(MatchReport, ThePageIsReadableSelfContainedAndSpeaksTheHostsLanguage) {
    for (const char* language : {"en", "id"}) {
        SCOPED_TRACE(language);
        const std::string page = Page(Played(), language);
        // This player name may appear only in escaped form; written raw, it would become an
        // element of the page.
        EXPECT_EQ(page.find("<script>"), std::string::npos);
        EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
        EXPECT_NE(page.find(std::string("<meta http-equiv=\"Content-Security-Policy\" content=\"") + kReportPolicy +
                            "\">"),
                  std::string::npos)
            << "the progress page's policy";
        EXPECT_EQ(page.find("http:"), std::string::npos) << "nothing is fetched from anywhere";
        EXPECT_EQ(page.find("sprite"), std::string::npos) << "no markup of the game's texts";
        EXPECT_NE(page.find("<td>\u2462 + \u2464</td>"), std::string::npos);
        EXPECT_NE(page.find(std::string(language) == "id" ? "Soal tersulit" : "The hardest questions"),
                  std::string::npos);
        EXPECT_NE(page.find(std::string(language) == "id" ? "<td>penjumlahan dua gambar</td>"
                                                          : "<td>adding two pictures</td>"),
                  std::string::npos)
            << "each question's form";
        EXPECT_NE(page.find("<td>2 / 3</td>"), std::string::npos) << "two of three got the first question right";
        EXPECT_NE(page.find(">67%</td><td>1.00 s</td>"), std::string::npos) << "Budi: 2 of 3, rounded";
        // 2 of 3 is 66.67 percent, so cutting off instead of rounding would show 66%.
        EXPECT_EQ(page.find("66%"), std::string::npos);
        EXPECT_NE(page.find("<td>Dewi</td><td>33333333</td><td>0</td><td class=\"share none\">\u2013</td><td>"
                            "\u2013</td>"),
                  std::string::npos)
            << "no answers: no share and no median";
        EXPECT_EQ(page.find("0.00 s"), std::string::npos);
    }
}

TEST(MatchReport, ADeviceIsNamedByAFingerprintOfItsTokenNeverTheTokenItself) {
    const std::string token = "b0d84da709c3a63d";
    const std::string tag = DeviceTag(token);
    EXPECT_EQ(tag.size(), 8u);
    EXPECT_EQ(tag, DeviceTag(token)) << "the same device, the same tag";
    EXPECT_NE(tag, DeviceTag("b0d84da709c3a63e"));
    // A tag cut from the end of the token would pass the checks above, yet it would give away part
    // of the token.
    EXPECT_EQ(token.find(tag), std::string::npos);
    EXPECT_EQ(DeviceTag(""), "");
}

// Gives each test an empty folder and removes it afterwards. The process id in its name keeps test
// programs running side by side apart, and SetUp also clears what an aborted run with the same id
// left behind.
class ReportFolder : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("kalova-report-" + std::to_string(getpid()));
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
    // Returns the path of the HTML page, or an empty string after a recorded failure. EXPECT is
    // used because googletest's ASSERT macros work only in functions returning void, so callers go
    // on after a failure.
    std::string Save(const MatchReport& r) {
        std::string error;
        std::string page = SaveMatchReport(r, "en", folder.string(), error);
        EXPECT_FALSE(page.empty()) << error;
        return page;
    }
};

TEST_F(ReportFolder, EveryMatchKeepsItsOwnPairOfFilesAndTheNewestIsListedFirst) {
    const std::string older = Save(Played("2026-12-25 10:14:05"));
    // Colons and spaces in the start time and the room name become dashes, and the CSV shares the
    // page's stem.
    EXPECT_EQ(fs::path(older).filename(), "match-2026-12-25-10-14-05-Ann-42.html");
    const std::string firstCsv = Read(fs::path(older).replace_extension(".csv"));

    // Two more matches of the same room started in the same second (a clock set back, a quick
    // rematch): each gets a pair of its own and the first is left as it was.
    MatchReport second = Played("2026-12-25 10:14:05");
    // Dewi's answer makes this match differ from the first. The CSV lists only players who
    // answered, so her name there shows which match a file holds.
    second.Answered(kDewi, true, 40);
    const std::string again = Save(second), third = Save(Played("2026-12-25 10:14:05"));
    EXPECT_EQ(fs::path(again).filename(), "match-2026-12-25-10-14-05-Ann-42-2.html");
    EXPECT_EQ(fs::path(third).filename(), "match-2026-12-25-10-14-05-Ann-42-3.html");
    EXPECT_EQ(Read(fs::path(older).replace_extension(".csv")), firstCsv);
    EXPECT_NE(Read(fs::path(again).replace_extension(".csv")).find("Dewi"), std::string::npos);

    const std::string newer = Save(Played("2026-12-25 11:02:00"));
    // Within one second the higher suffix counts as newer, so -3 precedes -2 and the plain name
    // comes last.
    EXPECT_EQ(LatestMatchReports(folder.string(), 5), (std::vector<std::string>{newer, third, again, older}));
    EXPECT_EQ(LatestMatchReports(folder.string(), 2).size(), 2u);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder / "reports")) files += entry.is_regular_file();
    EXPECT_EQ(files, 8u) << "four pairs and no temporary file left";
}

TEST_F(ReportFolder, AReportsFolderThatCannotBeMadeKeepsNothingAndSaysWhy) {
    fs::create_directories(folder);
    // A regular file in its place makes creating the folder fail for any user, which taking away
    // write permission would not do for root.
    std::ofstream(folder / "reports") << "a file where the folder belongs";
    std::string error;
    EXPECT_EQ(SaveMatchReport(Played(), "en", folder.string(), error), "");
    EXPECT_NE(error.find("reports"), std::string::npos) << error;
    EXPECT_EQ(LatestMatchReports(folder.string(), 5), std::vector<std::string>{});
}

TEST_F(ReportFolder, HostsEndingMatchesAtOnceIntoOneFolderEachKeepTheirOwnPair) {
    // Copies of the game on one profile's folder, each ending a match of the same name at once.
    constexpr int kCopies = 6;
    std::vector<pid_t> copies;
    for (int i = 0; i < kCopies; ++i) {
        // Separate processes stand in for separate copies of the game, so a lock inside one
        // process could not keep the names apart. The folder path was built before the fork, so
        // the children share the parent's.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            MatchReport r = Played();
            const MatchReport::Who copy{"Copy " + std::to_string(i), ""};
            r.Answered(copy, true, 40);
            r.Finish({{copy, 0}});
            std::string error;
            // _exit ends the child without googletest's teardown, which would delete the shared
            // folder while others still write. The exit code carries the result, as a failed
            // EXPECT in a child would not reach the parent.
            _exit(SaveMatchReport(r, "en", folder.string(), error).empty() ? 1 : 0);
        }
        copies.push_back(pid);
    }
    for (pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<std::string> pages = LatestMatchReports(folder.string(), 10);
    ASSERT_EQ(pages.size(), size_t(kCopies));
    std::set<std::string> copiesSeen;
    for (const std::string& page : pages) {
        const std::string csv = Read(fs::path(page).replace_extension(".csv")), html = Read(page);
        const size_t at = csv.find("Copy ");
        ASSERT_NE(at, std::string::npos) << page;
        // Six characters are the word, the space and one digit, enough while kCopies is at most
        // ten.
        const std::string copy = csv.substr(at, 6);
        EXPECT_NE(html.find(copy), std::string::npos) << "the page and the CSV of a pair are of one match";
        copiesSeen.insert(copy);
    }
    EXPECT_EQ(copiesSeen.size(), size_t(kCopies)) << "no match was written over another";
}

TEST_F(ReportFolder, AFullDiskKeepsNoHalfReportAndTheNextMatchIsKeptOnceThereIsRoom) {
    testing::SmallDisk disk(folder.string(), 1);
    if (!disk.Ready()) GTEST_SKIP() << "needs mount namespaces";
    // The folder is made before the disk fills, so the save fails in writing the files and not in
    // creating the folder.
    fs::create_directories(folder / "reports");
    disk.Fill();
    std::string error;
    EXPECT_EQ(SaveMatchReport(Played(), "en", folder.string(), error), "");
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(folder / "reports")) << "neither half of the pair, nor a temporary file";
    disk.Free();
    EXPECT_EQ(LatestMatchReports(folder.string(), 5).size(), 0u);
    EXPECT_FALSE(Save(Played()).empty());
}

} // namespace
} // namespace kalova

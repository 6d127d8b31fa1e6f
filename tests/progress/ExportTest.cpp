/*
 * Writes the answer log out as CSV and as an HTML page and compares or searches the text. The
 * fixture opens a log on a temporary file with the clock set by hand; tests record through its
 * Answer helper, wait for the commit, then hand the log and a string stream to the writer. Names
 * with commas, quotes, markup and a leading formula sign go through, since a spreadsheet or
 * browser could read them as more than text.
 */
#include <gtest/gtest.h>
#include <sstream>
#include "progress/AnswerLog.h"
#include "progress/CsvExport.h"
#include "progress/HtmlReport.h"
#include "tests/engine/StoreTestSupport.h"

namespace kalova {
namespace {

// The first character decides on the apostrophe, so 12+7 stays as it is while +cmd gets one; a
// field that is a number as a whole, such as -0.5, does not. In the HYPERLINK case both rules
// apply, and the apostrophe stands inside the quotes.
TEST(CsvField, QuotesWhatACsvReaderWouldSplitAndDisarmsFormulasButNotNumbers) {
    const std::pair<std::string, std::string> cases[] = {
        {"Ana", "Ana"},
        {"", ""},
        {"12+7", "12+7"},
        {"Ana, Budi", "\"Ana, Budi\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"+cmd", "'+cmd"},
        {"-2+3", "'-2+3"},
        {"\tx", "'\tx"},
        {"-1", "-1"},
        {"+5", "+5"},
        {"-0.5", "-0.5"},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(CsvField(text), field) << text;
}

class ExportTest : public ::testing::Test {
protected:
    // Day 20500 at 09:00, which the CSV shows as 2026-02-16. If the log does not open, the ASSERT
    // stops the test before its body uses the pointer.
    void SetUp() override {
        engine::WallClock::SetNow(engine::LocalSeconds(20500) * 86400 + 9 * 3600);
        log = AnswerLog::Open(folder.File("prefs.db"));
        ASSERT_TRUE(log);
    }
    // Records one answer and moves the clock on by 61 seconds, so both minute and second differ in
    // the next row. An answer is correct when the given text equals the expected one.
    void Answer(AnswerScreen screen, const std::string& player, QuestionMode mode, int level, int form,
                const std::string& question, const std::string& expected, const std::string& given, int64_t ms,
                bool practice = false) {
        AnswerEvent e;
        e.screen = screen;
        e.player = player;
        e.mode = mode;
        e.level = level;
        e.form = form;
        e.question = question;
        e.expected = expected;
        e.given = given;
        e.correct = expected == given;
        e.milliseconds = ms;
        e.practice = practice;
        log->Record(e);
        engine::WallClock::Advance(61);
    }
    // Declared before the log, so that the log is destroyed first and closes its file while the
    // folder is still there.
    storetest::TempFolder folder;
    std::unique_ptr<AnswerLog> log;
};

TEST_F(ExportTest, TheCsvHasTheHeaderAndOneRowAnAnswerOldestFirst) {
    Answer(AnswerScreen::Single, "Ana", QuestionMode::Input, 4, 9, "42-17", "25", "35", 5200);
    Answer(AnswerScreen::Duel, "=Budi, \"B\"", QuestionMode::TrueFalse, 0, 0, "0x7=-1", "-1", "-1", 800);
    Answer(AnswerScreen::Multi, "Citra", QuestionMode::Memorize, 9, -1, "012345678901", "012345678901", "012345678901",
           4000);
    Answer(AnswerScreen::Single, "Ana", QuestionMode::Choice, 5, 14, "<sprite=2> + <sprite=7>", "9", "9", 1500, true);
    ASSERT_TRUE(log->WaitWritten());
    std::ostringstream csv;
    ASSERT_TRUE(WriteAnswersCsv(*log, csv));
    // Levels count from 0 in the event and from 1 in the file, so 4 is written as 5. Form -1
    // becomes an empty cell, and sprites 2 and 7 become the circled digits 2 and 7.
    EXPECT_EQ(csv.str(),
              "time,screen,player,mode,level,form,question,expected,given,correct,ms,practice,answers\n"
              "2026-02-16 09:00:00,single,Ana,input,5,9,42-17,25,35,0,5200,0,1\n"
              "2026-02-16 09:01:01,duel,\"'=Budi, \"\"B\"\"\",true_false,1,0,0x7=-1,-1,-1,1,800,0,1\n"
              "2026-02-16 09:02:02,multi,Citra,memorize,10,,012345678901,012345678901,012345678901,1,4000,0,1\n"
              "2026-02-16 09:03:03,single,Ana,choice,6,14,\u2461 + \u2466,9,9,1,1500,1,1\n");
}

// Past the log's limit the oldest days are kept as totals: the CSV has a
// row for each, so its answers column still adds up to every answer.
TEST_F(ExportTest, FoldedDaysAreDailyTotalRowsThatAddUpToEveryAnswer) {
    // Closes the log that SetUp opened before the same file is opened again with a limit of 10.
    log.reset();
    log = AnswerLog::Open(folder.File("prefs.db"), 10);
    const int total = 40;
    for (int i = 0; i < total; ++i) {
        Answer(AnswerScreen::Single, "Ana", QuestionMode::Input, 0, 0, "3+4", "7", i % 4 ? "7" : "8", 2000);
        engine::WallClock::Advance(4 * 3600); // six answers a day
        if (i % 8 == 0) log->WaitWritten();
    }
    ASSERT_TRUE(log->WaitWritten());
    log.reset(); // the fold is done by the time the file is closed
    log = AnswerLog::Open(folder.File("prefs.db"), 10);
    std::ostringstream csv;
    ASSERT_TRUE(WriteAnswersCsv(*log, csv));
    std::istringstream lines(csv.str());
    std::string line;
    std::getline(lines, line);
    int rows = 0, totals = 0, answers = 0, right = 0;
    while (std::getline(lines, line)) {
        ++rows;
        std::vector<std::string> cells;
        std::stringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        // getline yields no cell after a trailing comma, so the empty last one is added to keep
        // the count at 13. Splitting at plain commas works because nothing recorded here needs
        // quoting.
        if (line.back() == ',') cells.push_back("");
        ASSERT_EQ(cells.size(), 13u) << line;
        // A total has no screen. Its correct cell holds a number of right answers where a single
        // answer has 0 or 1, so both kinds of row add up the same way below.
        if (cells[1].empty()) {
            ++totals;
            EXPECT_EQ(cells[0].size(), 10u) << "a day without a time: " << line;
        }
        answers += std::stoi(cells[12]);
        right += std::stoi(cells[9]);
    }
    EXPECT_GT(totals, 0);
    EXPECT_LT(rows, total);
    EXPECT_EQ(answers, total);
    // i % 4 is 0 for 10 of the 40 answers, which leaves 30 right.
    EXPECT_EQ(right, total * 3 / 4);
}

TEST_F(ExportTest, TheReportEscapesEveryNameAndShowsTheFigures) {
    // Three of these ten are right, hence the 30% below. With the duel answer there are 11 today,
    // taking 10 * 3000 + 1500 = 31500 ms, which the title gives as 0 min.
    for (int i = 0; i < 10; ++i)
        Answer(AnswerScreen::Single, "<b>Ana</b>", QuestionMode::Input, 4, 9, "42-17", "25", i < 3 ? "25" : "35", 3000);
    Answer(AnswerScreen::Duel, "Budi & \"Co\"", QuestionMode::Choice, 5, 14, "<sprite=2> + <sprite=7>", "9", "8", 1500);
    ASSERT_TRUE(log->WaitWritten());
    std::ostringstream html;
    ReportHeading heading{"en", "<img src=x onerror=alert(1)>", engine::WallClock::Now(), DailyGoal{}};
    ASSERT_TRUE(WriteHtmlReport(*log, heading, html));
    const std::string page = html.str();
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_EQ(page.find("<b>Ana"), std::string::npos);
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(page.find("Budi &amp; &quot;Co&quot;"), std::string::npos);
    EXPECT_NE(page.find("\u2461 + \u2466"), std::string::npos); // the pictures as circled numbers
    EXPECT_NE(page.find("two-digit subtraction with borrowing"), std::string::npos);
    EXPECT_NE(page.find(">30%<"), std::string::npos); // 3 of 10 right
    // Beside it the form's newest answers: 30% right, all within its time target.
    EXPECT_NE(page.find("<td>30%</td><td class=\"share\""), std::string::npos);
    EXPECT_NE(page.find("% in time</th>"), std::string::npos);
    EXPECT_EQ(page.find("://"), std::string::npos);   // nothing to fetch
    EXPECT_NE(page.find(">Daily goal: 20 answers \u00B7 Today: 11 / 20 answers</p>"), std::string::npos);
    EXPECT_NE(page.find("(11) \u00B7 0 min</title>"), std::string::npos) << "half a minute of practice today";

    std::ostringstream indonesian;
    heading.language = "id";
    ASSERT_TRUE(WriteHtmlReport(*log, heading, indonesian));
    EXPECT_NE(indonesian.str().find("pengurangan puluhan dengan meminjam"), std::string::npos);
    EXPECT_NE(indonesian.str().find("<html lang=\"id\">"), std::string::npos);
    EXPECT_NE(indonesian.str().find(">Target harian: 20 jawaban \u00B7 Hari ini: 11 / 20 jawaban</p>"), std::string::npos);
}

} // namespace
} // namespace kalova

// The class page over the kept matches: read back from the match files
// themselves, each child followed across matches by name and device, per
// question form, in both languages, and never fooled by a file that is not
// a report of ours.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include "multi/report/ClassPageFiles.h"
#include "multi/report/ClassRecord.h"
#include "multi/report/MatchReportFiles.h"
#include "progress/HtmlReport.h"

namespace kalova {
namespace {

namespace fs = std::filesystem;

const MatchReport::Who kAnn{"Ann", "4f1c2a9b"}, kBudi{"Budi", "9d03e6f1"}, kOtherBudi{"Budi", "c3e1a002"},
    kQuoted{"=Sum, \"the\" one", "77777777"};

class ClassPage : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("kalova-class-" + std::to_string(getpid()));
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // A match of two questions of forms 0 and 14 (the second a picture), with the answers given.
    void Keep(const std::string& when, const std::vector<std::pair<MatchReport::Who, std::vector<bool>>>& answers) {
        MatchReport r;
        r.Begin("Class 3B", when);
        for (int q = 0; q < 2; ++q) {
            r.Ask(q == 0 ? "3+4" : "<sprite=2> + <sprite=4>", q == 0 ? "7" : "6", q == 0 ? 0 : 14, 10.0 * q);
            double at = 10.0 * q;
            for (const auto& [who, rights] : answers) r.Answered(who, rights[size_t(q)], at += 1);
        }
        r.Finish({});
        std::string error;
        ASSERT_FALSE(SaveMatchReport(r, "en", folder.string(), error).empty()) << error;
    }
    void KeepThree() {
        Keep("2026-12-21 09:05:00", {{kAnn, {true, false}}, {kBudi, {false, false}}, {kOtherBudi, {true, true}}});
        Keep("2026-12-22 09:05:00", {{kAnn, {true, true}}, {kBudi, {true, false}}});
        Keep("2026-12-22 09:05:00", {{kAnn, {false, true}}, {kBudi, {true, true}}, {kQuoted, {true, true}}});
    }
    ClassView View() { return BuildClassView(ReadKeptMatches(folder.string())); }
    static const ClassChild* Child(const ClassView& view, const MatchReport::Who& who) {
        for (const ClassChild& c : view.children)
            if (c.name == who.name && c.device == who.device) return &c;
        return nullptr;
    }
    static std::string Html(const ClassView& view, const std::string& language) {
        std::ostringstream out;
        WriteClassHtml(view, language, "2026-12-23 10:00:00", out);
        return out.str();
    }
    static std::string Csv(const ClassView& view, const std::string& language = "en") {
        std::ostringstream out;
        WriteClassCsv(view, language, out);
        return out.str();
    }
};

TEST_F(ClassPage, FollowsEachChildAcrossMatchesByNameAndDeviceAndPerForm) {
    KeepThree();
    const ClassView view = View();
    ASSERT_EQ(view.matches.size(), 3u) << "the second match of the same second kept its own files";
    EXPECT_EQ(view.matches[0].time, "2026-12-21 09:05:00");
    EXPECT_EQ(view.matches[2].page, "match-2026-12-22-09-05-00-Class-3B-2.html");
    ASSERT_EQ(view.children.size(), 4u);

    const ClassChild* ann = Child(view, kAnn);
    ASSERT_TRUE(ann);
    ASSERT_EQ(ann->matches.size(), 3u);
    EXPECT_EQ(ann->all.Answers(), 6);
    EXPECT_EQ(ann->all.Right(), 4);
    EXPECT_EQ(ann->all.Percent(), 67) << "4 of 6, rounded as on the progress screen";
    EXPECT_EQ(ann->matches[1].figures.Percent(), 100);
    EXPECT_EQ(ann->matches[0].points, 1) << "Ann was first right on the first question";
    EXPECT_EQ(ann->forms.at(0).Right(), 2);
    EXPECT_EQ(ann->forms.at(14).Right(), 2);
    EXPECT_DOUBLE_EQ(*ann->all.MedianSeconds(), 1.0) << "Ann always answered first";

    const ClassChild* budi = Child(view, kBudi);
    const ClassChild* otherBudi = Child(view, kOtherBudi);
    ASSERT_TRUE(budi && otherBudi) << "one name on two devices is two children";
    EXPECT_EQ(budi->matches.size(), 3u);
    EXPECT_EQ(budi->all.Percent(), 50);
    EXPECT_EQ(otherBudi->matches.size(), 1u);
    EXPECT_EQ(otherBudi->all.Percent(), 100);
    const ClassChild* quoted = Child(view, kQuoted);
    ASSERT_TRUE(quoted) << "a name with a comma, quotes and a formula's start reads back as it was";
    EXPECT_EQ(quoted->all.Right(), 2);

    ASSERT_EQ(view.roster.size(), 4u);
    EXPECT_EQ(view.roster[0].device, "4f1c2a9b");
    EXPECT_EQ(view.roster[0].matches, 3);
    EXPECT_EQ(view.roster[0].lastSeen, "2026-12-22 09:05:00");
    EXPECT_EQ(view.forms.at(14).Answers(), 8);
}

TEST_F(ClassPage, ThePageAndItsCsvInBothLanguages) {
    KeepThree();
    const ClassView view = View();
    struct Case {
        const char* language;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"en",
         {"<title>Class page</title>", "Each child&#39;s matches", "Devices seen", "Whole class",
          "adding two pictures</th>", ">67%</td>", "All matches"}},
        {"id",
         {"<title>Halaman kelas</title>", "Pertandingan setiap anak", "Perangkat yang terlihat", "Seluruh kelas",
          "penjumlahan dua gambar</th>", ">67%</td>", "Semua pertandingan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const std::string page = Html(view, c.language);
        for (const std::string& text : c.seen)
            EXPECT_NE(page.find(text), std::string::npos) << text;
        EXPECT_NE(page.find(std::string("content=\"") + kReportPolicy + "\""), std::string::npos);
        EXPECT_NE(page.find("<a href=\"match-2026-12-22-09-05-00-Class-3B-2.html\">"), std::string::npos)
            << "each kept match links to its page beside the class page";
        EXPECT_NE(page.find("=Sum, &quot;the&quot; one"), std::string::npos);
        EXPECT_EQ(page.find("http:"), std::string::npos) << "nothing is fetched from anywhere";
        EXPECT_EQ(page.find("https:"), std::string::npos);
    }

    // Ann's rows: every match, each match, each form.
    std::istringstream csv(Csv(view));
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header, kClassCsvHeader);
    std::vector<std::string> ann;
    for (std::string line; std::getline(csv, line);)
        if (line.rfind("Ann,", 0) == 0) ann.push_back(line);
    EXPECT_EQ(ann, (std::vector<std::string>{
                       "Ann,4f1c2a9b,all,,,,,6,4,67,1.00,4",
                       "Ann,4f1c2a9b,match,2026-12-21 09:05:00,Class 3B,,,2,1,50,1.00,1",
                       "Ann,4f1c2a9b,match,2026-12-22 09:05:00,Class 3B,,,2,2,100,1.00,2",
                       "Ann,4f1c2a9b,match,2026-12-22 09:05:00,Class 3B,,,2,1,50,1.00,1",
                       "Ann,4f1c2a9b,form,,,0,adding two single digits,3,2,67,1.00,",
                       "Ann,4f1c2a9b,form,,,14,adding two pictures,3,2,67,1.00,",
                   }));
    EXPECT_NE(Csv(view, "id").find(",penjumlahan dua gambar,"), std::string::npos);
    EXPECT_NE(Csv(view).find("\"'=Sum, \"\"the\"\" one\",77777777,all"), std::string::npos)
        << "the class CSV runs no formula either";
}

TEST_F(ClassPage, OlderFilesCountAndFilesThatAreNoReportAreLeftOut) {
    Keep("2026-12-22 09:05:00", {{kAnn, {true, true}}});
    fs::create_directories(folder / "reports");
    // A report of an earlier build: no form, device, time or room columns.
    std::ofstream(folder / "reports" / "match-2026-12-20-08-30-Room.csv")
        << "player,question,text,expected,right,seconds,scored_by\nAnn,1,3+4,7,no,2.00,\nAnn,2,5+1,6,yes,4.00,Ann\n";
    std::ofstream(folder / "reports" / "match-2026-12-20-08-40-Broken.csv") << "\x01\x02 not a report,,\"\n";
    std::ofstream(folder / "reports" / "match-2026-12-20-08-50-Rows.csv")
        << "player,question,right,seconds\n,1,yes,1\nAnn,x,yes,1\nAnn,1,maybe,1\nAnn,1,yes,-4\nAnn,1,yes,2.5\n";
    std::ofstream(folder / "reports" / "notes.csv") << "player,question,right,seconds\nAnn,1,yes,1\n";
    const ClassView view = View();
    ASSERT_EQ(view.matches.size(), 3u) << "the old report, the one with bad rows, the new one";
    EXPECT_EQ(view.matches[0].time, "2026-12-20 08:30");
    EXPECT_EQ(view.matches[1].answers.size(), 1u) << "only the row that reads";
    const ClassChild* oldAnn = Child(view, {"Ann", ""});
    ASSERT_TRUE(oldAnn) << "without a device column, a child is known by name";
    EXPECT_EQ(oldAnn->all.Answers(), 3);
    EXPECT_EQ(oldAnn->matches[0].points, 1);
    EXPECT_EQ(oldAnn->forms.at(-1).Answers(), 3) << "no form column: counted as without a form";
}

TEST_F(ClassPage, SavedBesideTheMatchesAndNeverListedAsOne) {
    std::string error;
    const std::string empty = SaveClassPage(folder.string(), "en", "2026-12-23 10:00:00", error);
    ASSERT_FALSE(empty.empty()) << error;
    std::ifstream none(empty);
    std::stringstream text;
    text << none.rdbuf();
    EXPECT_NE(text.str().find("No match report yet"), std::string::npos);

    KeepThree();
    const std::string page = SaveClassPage(folder.string(), "id", "2026-12-23 10:00:00", error);
    EXPECT_EQ(page, (folder / "reports" / "class.html").string());
    EXPECT_TRUE(fs::exists(folder / "reports" / "class.csv"));
    EXPECT_EQ(LatestMatchReports(folder.string(), 10).size(), 3u) << "the class page is no match";
    EXPECT_EQ(ReadKeptMatches(folder.string()).size(), 3u) << "nor is its CSV";
}

TEST(Csv, ReadsBackWhatTheReportWrites) {
    const auto rows = ParseCsv("a,\"b,c\",\"d \"\"e\"\"\"\r\n'=1+1,'-x,-1,\"line\nbreak\"\n\nlast");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b,c", "d \"e\""}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"=1+1", "-x", "-1", "line\nbreak"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{""}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"last"}));
}

} // namespace
} // namespace kalova

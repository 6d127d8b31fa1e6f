// The host's class page after three matches of the same three children, one
// game process per device on loopback: what the teacher opens from the
// multiplayer screen holds every match, each child by name and device, and
// no device's token.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include "multi/report/ClassPageFiles.h"
#include "multi/report/DeviceTag.h"
#include "multi/report/MatchReportFiles.h"
#include "tests/e2e/match/MatchTable.h"

namespace kalova::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kChoice = 0;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> LinesStarting(const std::string& text, const std::string& start) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) lines.push_back(line);
    return lines;
}

// The figure of column `index` (from 0) of a CSV line without quoted fields.
std::string Column(const std::string& line, size_t index) {
    std::istringstream in(line);
    std::string field;
    for (size_t i = 0; i <= index && std::getline(in, field, ','); ++i) {
    }
    return field;
}

// One match to a win score of 2, the same every time: everybody misses the first question,
// Budi takes the second, Citra the third and Budi the fourth.
void PlayTheSameMatch(MatchTable& table) {
    table.StartMatch();
    // The host holds the answer; it is read before the host's own player has answered.
    const std::string right = table.RightButton(0);
    const std::string wrong = right == "buttonA" ? "buttonB" : "buttonA";
    for (size_t i : {0, 2, 1}) table[i].Ok("tap " + wrong);
    table.UntilQuestion(2);
    table.Answer(1, true);
    table.UntilQuestion(3);
    table.Answer(2, true);
    table.UntilQuestion(4);
    table.Answer(1, true);
    table.UntilAll("visible panelFinish", 10);
    EXPECT_EQ(table.Host().Value("text textFinishTitle"), "[Budi Win]");
    table.Host().Ok("tap buttonCloseFinish");
    table.UntilAll("scene MultiScene", 10);
}

TEST(ClassPage, AfterThreeMatchesOfTheSameChildrenHoldsEachChildsHistory) {
    MatchTable table({"Ann", "Budi", "Citra"});
    table.OpenLobby();
    table.Settings(kChoice, 0, 2);
    for (int match = 0; match < 3; ++match) {
        SCOPED_TRACE(match);
        PlayTheSameMatch(table);
    }

    GameProcess& host = table.Host();
    host.Ok("tap buttonReports");
    for (int row = 0; row < 3; ++row) EXPECT_EQ(host.Value("visible reportRow" + std::to_string(row)), "true");
    host.Ok("tap buttonClassPage");
    const fs::path reports = fs::path(table.Prefs(0)).parent_path() / "reports";
    EXPECT_EQ(host.Value("url"), "file://" + (reports / "class.html").string());
    EXPECT_EQ(LatestMatchReports(reports.parent_path().string(), 10).size(), 3u) << "three matches, three pairs";

    const std::string csv = Read(reports / "class.csv"), page = Read(reports / "class.html");
    EXPECT_EQ(csv.substr(0, csv.find('\n')), kClassCsvHeader);
    struct Expected {
        size_t device;
        const char* figures; // answers,right,share_right of every match
        const char* points;
    };
    const Expected children[] = {{0, "3,0,0", "0"}, {1, "9,6,67", "6"}, {2, "6,3,50", "3"}};
    for (const Expected& child : children) {
        const std::string name = table.Name(child.device);
        SCOPED_TRACE(name);
        const std::string token = table[child.device].Value("pref-string deviceToken");
        ASSERT_EQ(token.size(), 16u);
        const std::string who = name + "," + DeviceTag(token) + ",";
        const auto all = LinesStarting(csv, who + "all,");
        ASSERT_EQ(all.size(), 1u) << csv;
        EXPECT_EQ(all[0].substr(0, all[0].rfind(',', all[0].rfind(',') - 1)),
                  who + "all,,,,," + child.figures)
            << all[0];
        EXPECT_EQ(all[0].substr(all[0].rfind(',') + 1), child.points);
        EXPECT_EQ(LinesStarting(csv, who + "match,").size(), 3u) << "one line for each match";
        int formAnswers = 0;
        for (const std::string& line : LinesStarting(csv, who + "form,")) {
            EXPECT_FALSE(Column(line, 6).empty()) << "the form's name: " << line;
            formAnswers += std::stoi(Column(line, 7));
        }
        EXPECT_EQ(std::to_string(formAnswers), std::string(child.figures).substr(0, 1)) << "every answer has its form";
        for (const auto& file : fs::directory_iterator(reports))
            EXPECT_EQ(Read(file.path()).find(token), std::string::npos) << file.path() << " holds a device's token";
    }
    EXPECT_NE(page.find("<td>Budi</td>"), std::string::npos);
    EXPECT_NE(page.find(">67%</td>"), std::string::npos) << "Budi's 6 of 9";
    EXPECT_NE(page.find("Each child&#39;s matches"), std::string::npos);
}

} // namespace
} // namespace kalova::testing

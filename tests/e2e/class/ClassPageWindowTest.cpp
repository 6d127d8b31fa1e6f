// The class page as the teacher reaches it in the host's real window: the
// reports dialog draws its button in the game's language, and the tap hands
// the page, written in that language, to the link opener.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include "multi/report/MatchReportFiles.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/LoopbackNetwork.h"
#include "tests/e2e/window/VirtualDisplay.h"

namespace kalova::testing {
namespace {

TEST(ClassPageWindow, TheReportsDialogDrawsTheButtonAndOpensTheClassPageInTheGamesLanguage) {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    LoopbackNetwork net;
    ASSERT_TRUE(net.Ok()) << "no free loopback block";
    TempPrefs prefs;
    MatchReport kept;
    kept.Begin("Kelas 3B", "2026-12-22 09:05:00");
    kept.Ask("<sprite=2> + <sprite=4>", "6", 14, 0);
    kept.Answered({"Budi", "9d03e6f1"}, true, 2);
    kept.Finish({{{"Budi", "9d03e6f1"}, 1}});
    ASSERT_FALSE(SaveMatchReport(kept, "id", prefs.folder, error).empty()) << error;

    std::vector<std::string> options{"--prefs", prefs.path, "--now", "2026-12-23 10:00:00"};
    for (const std::string& option : net.GameOptions(0)) options.push_back(option);
    GameProcess game(options);
    game.Ok("select dropdownLanguage 1");
    game.Ok("tap buttonMulti");
    game.Ok("advance 0.5");
    game.Ok("tap buttonReports");
    game.Ok("advance 0.2");
    EXPECT_EQ(game.Value("drawn textClassPage"), "Halaman kelas");
    EXPECT_EQ(game.Value("drawn reportRow0/textReportRow0"), "match-2026-12-22-09-05-00-Kelas-3B");
    game.Ok("tap buttonClassPage");
    const std::filesystem::path page = std::filesystem::path(prefs.folder) / "reports" / "class.html";
    EXPECT_EQ(game.Value("url"), "file://" + page.string());
    std::ifstream in(page);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<h1>Halaman kelas</h1>"), std::string::npos);
    EXPECT_NE(text.str().find("<td>Budi</td><td>9d03e6f1</td><td>1</td><td>1</td>"), std::string::npos);
}

} // namespace
} // namespace kalova::testing

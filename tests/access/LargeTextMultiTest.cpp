// Larger type on the multiplayer screens seen only with other devices around:
// the rooms heard, a host's lobby of six and a client's, and a match of eight
// in play with its dialogs, in both languages. As on every other screen, each
// text grows by at least 0.9 of the factor, stays inside its parent and
// overlaps no other text or control.
#include <gtest/gtest.h>
#include "tests/access/DrawnLobbies.h"
#include "tests/access/TextGrowth.h"
#include "tests/multi_play/MatchScreen.h"
#include "ui/Theme.h"

namespace kalova::testing {
namespace {

class LargeTextLobby : public DrawnLobbies {};

TEST_F(LargeTextLobby, TheRoomsAndTheLobbiesGrowAndMakeRoom) {
    ExpectTextsGrowInEveryLanguageAndSize(
        driver, *platform, dir, [this](const auto& check) { ForEveryLobby(check); }, 60);
}

// The browsers' page address in the host's strip is for a teacher to read across a classroom: at every size it
// is drawn at least as large as the small print is at 1x.
TEST_F(LargeTextLobby, TheBrowsersAddressInTheHostsStripReadsAtEverySize) {
    for (int size = 0; size < 3; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        Ok("set-pref-int TextSize " + std::to_string(size));
        Load("MenuScene"); // the lobby is laid out for the size when it is made
        HostGame("Ann");
        Lobby().ShowBrowserPage("http://192.168.100.200:40123/");
        Run(0.1);
        int words = 0;
        for (const DrawnText& drawn : DrawnTextsNow(*platform)) {
            if (drawn.path.find("/textBrowserPage") == std::string::npos) continue;
            for (const DrawnText::Word& word : drawn.words) {
                ++words;
                EXPECT_GE(word.size, theme::kSmallSize) << drawn.shown;
                EXPECT_TRUE(Inside(word.box, drawn.parent)) << drawn.shown << " at " << Box(word.box);
            }
        }
        EXPECT_GE(words, 1);
        Ok("tap backButton");
    }
}

class LargeTextMatch : public matchtest::MatchScreen {
protected:
    void SetUp() override {
        MatchScreen::SetUp();
        platform = engine::test::HeadlessPlatform();
        ASSERT_TRUE(platform);
    }
    std::unique_ptr<engine::Platform> platform;
    engine::test::ScratchDir dir;
};

// Eight players: six ranking lines and the count of the rest beside the ranking's title.
TEST_F(LargeTextMatch, AMatchOfEightInPlayAndItsDialogsGrowAndMakeRoom) {
    device.Settings().lobby.maxPlayers = 8;
    HostOnDevice(7);
    ExpectTextsGrowInEveryLanguageAndSize(
        driver, *platform, dir,
        [this](const auto& check) {
            for (QuestionMode mode : {QuestionMode::Choice, QuestionMode::Input}) {
                StartMatch(mode, 0, 3); // the screen is laid out for the size
                ASSERT_EQ(Value("count rankRow5"), "1");
                ASSERT_NE(Value("text textRankMore"), "");
                const std::string where = "match of eight (mode " + std::to_string(ToInt(mode)) + ")";
                CheckEveryWindow(where, check);
                CheckEveryDialog(where, check);
            }
        },
        60);
}

} // namespace
} // namespace kalova::testing

// Larger type on the multiplayer screens seen only with other devices around:
// the rooms heard, a host's lobby of six and a client's, and a match of eight
// in play with its dialogs, in both languages. As on every other screen, each
// text grows by at least 0.9 of the factor, stays inside its parent and
// overlaps no other text or control.
#include <gtest/gtest.h>
#include "tests/access/DrawnLobbies.h"
#include "tests/access/TextGrowth.h"
#include "tests/multi_play/MatchScreen.h"

namespace kalova::testing {
namespace {

class LargeTextLobby : public DrawnLobbies {};

TEST_F(LargeTextLobby, TheRoomsAndTheLobbiesGrowAndMakeRoom) {
    ExpectTextsGrowInEveryLanguageAndSize(
        driver, *platform, dir, [this](const auto& check) { ForEveryLobby(check); }, 60);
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

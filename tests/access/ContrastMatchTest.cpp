// The match reads at 4.5:1, measured on drawn frames as the walk of the other
// screens is: a host's screen with a ranking of six (every lobby colour) in
// both languages and at every text size, its finish, and a client's screen.
// The ranking's lines grow with the text size, on rows that make room for them.
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include "engine/Platform.h"
#include "engine/TextScale.h"
#include "locale/LanguageController.h"
#include "state/AccessOptions.h"
#include "tests/access/ContrastMeasure.h"
#include "tests/multi_play/MatchScreen.h"

namespace kalova::testing {
namespace {

class ContrastMatch : public matchtest::MatchScreen {
protected:
    void SetUp() override {
        MatchScreen::SetUp();
        platform = engine::test::HeadlessPlatform();
        ASSERT_TRUE(platform);
    }
    int ExpectReadable(const std::string& where) {
        Frames(0.1);
        const engine::test::Picture behind = DrawnFrameNow(*platform, dir, false);
        EXPECT_TRUE(behind.ok());
        return ExpectEveryTextReadable(DrawnTextsNow(*platform), behind, where);
    }
    // The right option of the open question, -1 while none is open.
    int Right() {
        std::istringstream answer(Do("answer"));
        std::string ok, expected;
        int option = -1;
        return answer >> ok >> expected >> option && ok == "ok" ? option : -1;
    }

    std::unique_ptr<engine::Platform> platform;
    engine::test::ScratchDir dir;
};

TEST_F(ContrastMatch, TheRankingOfSixReadsAndGrowsInEveryColourLanguageAndSizeAndSoDoesTheFinish) {
    HostOnDevice(5);
    for (const char* language : {"en", "id"}) {
        float atOne = 0; // the ranking's type at 1x
        for (int size = 0; size < 3; ++size) {
            const std::string where = std::string("match in ") + language + " at size " + std::to_string(size);
            SCOPED_TRACE(where);
            LanguageController::SetLanguage(language);
            Ok("set-pref-int TextSize " + std::to_string(size));
            engine::TextScale::Set(AccessOptions::TextScale()); // as the options dialog does on a change
            StartMatch(QuestionMode::Choice, 0, 2);             // the screen is laid out for the size
            ASSERT_EQ(Value("count rankRow5"), "1");
            EXPECT_GE(ExpectReadable(where), 6);
            int rows = 0;
            for (const DrawnText& drawn : DrawnTextsNow(*platform)) {
                if (drawn.path.find("/rankRow") == std::string::npos) continue;
                ++rows;
                for (const DrawnText::Word& word : drawn.words) {
                    if (size == 0) atOne = std::max(atOne, word.size);
                    EXPECT_GE(word.size, 0.9f * engine::TextScale::Get() * atOne) << drawn.shown;
                    EXPECT_GE(word.box.y, drawn.parent.y - 1) << drawn.shown;
                    EXPECT_LE(word.box.y + word.box.h, drawn.parent.y + drawn.parent.h + 1) << drawn.shown;
                }
            }
            EXPECT_EQ(rows, 6);
        }
    }
    for (int i = 0; i < 40 && Value("visible panelFinish") != "true"; ++i) {
        if (Right() >= 0) Ok(std::string("tap button") + "ABCD"[Right()]);
        Frames(0.6);
    }
    ASSERT_EQ(Value("visible panelFinish"), "true");
    ExpectReadable("finish");
    // The finish takes the keyboard as it opens: Return is its OK, back to the lobby.
    EXPECT_EQ(Value("focus"), "buttonCloseFinish");
    Ok("key Return");
    Frames(0.5);
    EXPECT_NE(Value("scene"), "MultiPlayScene");
}

TEST_F(ContrastMatch, AClientsScreen) {
    HostOnPeer(2);
    StartMatch(QuestionMode::Choice, 0, 3);
    ASSERT_EQ(Value("count rankRow2"), "1");
    EXPECT_GE(ExpectReadable("client"), 6);
}

} // namespace
} // namespace kalova::testing

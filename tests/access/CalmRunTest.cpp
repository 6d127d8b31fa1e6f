// A calm single-player run on the real screens: nothing drains and nothing
// runs out, a wrong answer costs nothing and the question waits, the finish
// tells how many were right at the first try, and that best is kept apart
// from the timed bests and shown on the level screen with its mark.
#include <gtest/gtest.h>
#include "state/GameController.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

class CalmRun : public ScreenTest {
protected:
    void Tap(int option) { Ok(std::string("tap button") + "ABCD"[option]); }
};

TEST_F(CalmRun, TenQuestionsWithoutAClockAndAFinishThatCountsFirstTries) {
    Ok("set-pref-int CalmMode 1");
    GameController::SetMode(QuestionMode::Choice);
    GameController::SetLevel(2);
    Load("SinglePlayScene");
    Ok("advance 3.1");
    EXPECT_EQ(Value("text textScore"), "Calm");
    for (int q = 1; q <= 10; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        EXPECT_EQ(Value("state intQuestionNo"), std::to_string(q));
        const std::string question = Value("text textQuestion");
        if (q % 4 == 0) { // three questions get a miss first
            Tap((RightOption() + 1) % 4);
            Ok("advance 120"); // a long think: nothing drains, nothing ends
            EXPECT_EQ(Value("state isGameOver"), "false");
            EXPECT_EQ(Value("visible panelGameOver"), "false");
            EXPECT_EQ(Value("text textQuestion"), question) << "the question waits";
            EXPECT_EQ(Value("state intScore"), "100000");
        }
        Tap(RightOption());
        Ok("advance 0.6");
    }
    EXPECT_EQ(Value("visible panelFinish"), "true");
    EXPECT_EQ(Value("text textFinishMessage"), "Right at the first try: 8 of 10");
    EXPECT_EQ(Value("pref-int calmChoice_2"), "8");
    EXPECT_EQ(Value("pref-int scoreChoice_2"), "0") << "never a timed best";

    // A worse calm run keeps the better best.
    Ok("set-pref-int calmChoice_2 9");
    Load("SingleLevelScene");
    EXPECT_EQ(Value("text \"2/Text Score\""), "Calm: 9/10");
    Ok("set-pref-int CalmMode 0");
    Load("SingleLevelScene");
    EXPECT_EQ(Value("text \"2/Text Score\""), "Score: 0");
}

TEST_F(CalmRun, TheFinishInIndonesian) {
    Ok("set-pref-int CalmMode 1");
    Ok("set-pref-string Language id");
    GameController::SetMode(QuestionMode::TrueFalse);
    GameController::SetLevel(0);
    Load("SinglePlayScene");
    Ok("advance 3.1");
    for (int q = 1; q <= 10; ++q) {
        Ok(std::string("tap ") + (RightOption() == 0 ? "buttonTrue" : "buttonFalse"));
        Ok("advance 0.6");
    }
    EXPECT_EQ(Value("text textFinishMessage"), "Benar pada percobaan pertama: 10 dari 10");
    EXPECT_EQ(Value("text textScore"), "Tenang");
}

} // namespace
} // namespace kalova::testing

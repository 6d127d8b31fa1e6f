// In calm mode the duel is still a race; only its countdown goes slowly,
// three seconds a step.
#include <gtest/gtest.h>
#include "state/GameController.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

class CalmDuel : public ScreenTest {};

TEST_F(CalmDuel, TheCountdownTakesThreeSecondsAStep) {
    Ok("set-pref-int CalmMode 1");
    GameController::SetMode(QuestionMode::Choice);
    GameController::SetGameMode(1);
    Load("DuelPlayScene");
    Ok("advance 0.1");
    const std::string first = Value("text textCountdown");
    Ok("advance 2.8");
    EXPECT_EQ(Value("text textCountdown"), first);
    EXPECT_EQ(Value("text textCountdown_2"), first);
    Ok("advance 0.2");
    EXPECT_EQ(Value("text textCountdown"), std::to_string(std::stoi(first) - 1));
    EXPECT_EQ(Do("answer").rfind("err", 0), 0u) << "no question before the countdown ends";
    Ok("advance " + std::to_string(3 * std::stoi(first)));
    EXPECT_EQ(Value("visible panelCountdown"), "false");
    EXPECT_EQ(Do("answer").rfind("ok ", 0), 0u);
}

} // namespace
} // namespace kalova::testing

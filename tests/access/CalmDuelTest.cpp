// In calm mode the duel is still a race, with a slow countdown of three
// seconds a step, but a wrong answer locks nobody out: the player who missed
// tries again, and how to play says so.
#include <gtest/gtest.h>
#include "engine/RichText.h"
#include "locale/LanguageController.h"
#include "state/GameController.h"
#include "tests/duel/DuelPlayFixture.h"

namespace kalova::testing {
namespace {

// Drives duels through text commands and reads the outcome back from the labels. The two tests
// that play set the calm preference, question mode and game mode before loading the play scene,
// then move time on with advance; the last one reads the how-to-play page in two languages.
// Players are 0 and 1, so 1 - player is the other half.
class CalmDuel : public DuelPlayTest {};

TEST_F(CalmDuel, TheCountdownTakesThreeSecondsAStep) {
    Ok("set-pref-int CalmMode 1");
    GameController::SetMode(QuestionMode::Choice);
    GameController::SetGameMode(1);
    Load("DuelPlayScene");
    Ok("advance 0.1");
    const std::string first = Value("text textCountdown");
    // 0.1 + 2.8 is 2.9 seconds, just short of the first step; the 0.2 below reaches 3.1, just past
    // it.
    Ok("advance 2.8");
    EXPECT_EQ(Value("text textCountdown"), first);
    EXPECT_EQ(Value("text textCountdown_2"), first);
    Ok("advance 0.2");
    EXPECT_EQ(Value("text textCountdown"), std::to_string(std::stoi(first) - 1));
    // rfind with position 0 matches only at the start, so this asks for a reply that begins with
    // err.
    EXPECT_EQ(Do("answer").rfind("err", 0), 0u) << "no question before the countdown ends";
    // Counted from the number first shown, not a fixed one: from 3 this adds 9 seconds to the 3.1
    // already run, past the end.
    Ok("advance " + std::to_string(3 * std::stoi(first)));
    EXPECT_EQ(Value("visible panelCountdown"), "false");
    EXPECT_EQ(Do("answer").rfind("ok ", 0), 0u);
}

TEST_F(CalmDuel, APlayerWhoAnswersWrongTriesAgainAndTakesThePoint) {
    struct Case {
        QuestionMode mode;
        int player;
    };
    const Case cases[] = {{QuestionMode::Choice, 0}, {QuestionMode::TrueFalse, 1},
                          {QuestionMode::BiggerSmaller, 0}, {QuestionMode::Input, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.mode));
        Ok("set-pref-int CalmMode 1");
        GameController::SetMode(c.mode);
        GameController::SetGameMode(1);
        Load("DuelPlayScene");
        Ok("advance 9.1"); // the calm countdown
        const int before = QuestionNo();
        const std::string question = TextOf("textQuestion", 1 - c.player);
        // Two misses in a row, so a single extra try would not be enough to pass.
        for (int miss = 0; miss < 2; ++miss) {
            // A digit added to the expected text can't equal it: 12 becomes 121.
            if (IsTyped(c.mode))
                TypeAnswer(c.player, ExpectedAnswer() + "1");
            else
                AnswerWrong(c.player);
            EXPECT_EQ(TextOf("textMessage", c.player), "Incorrect!");
            EXPECT_EQ(QuestionNo(), before) << "the question stays open for both";
            EXPECT_EQ(TextOf("textQuestion", 1 - c.player), question) << "the other half is not shown the answer";
        }
        if (IsTyped(c.mode))
            TypeAnswer(c.player, ExpectedAnswer());
        else
            AnswerRight(c.player);
        EXPECT_EQ(TextOf("textMessage", c.player), "Correct!");
        // One point after two misses: the score counts the right answer alone.
        EXPECT_EQ(TextOf("textPlayer", c.player), (c.player == 0 ? "Player1" : "Player2") + std::string(" (1/10)"));
        EXPECT_EQ(QuestionNo(), before + 1);
    }
}

TEST_F(CalmDuel, HowToPlaySaysAWrongAnswerInACalmDuelMayBeTriedAgain) {
    const std::pair<const char*, const char*> said[] = {
        {"en", "except in calm mode, where a player who answers wrong may try again"},
        {"id", "kecuali dalam mode tenang: di sana pemain yang salah boleh mencoba lagi"}};
    for (const auto& [language, words] : said) {
        SCOPED_TRACE(language);
        LanguageController::SetLanguage(language);
        Load("MenuScene");
        Ok("tap buttonHowToPlay");
        Ok("tap buttonTopicPlay");
        Ok("advance 0.1");
        EXPECT_NE(engine::PlainText(Value("drawn textHowToBody")).find(words), std::string::npos);
    }
}

} // namespace
} // namespace kalova::testing

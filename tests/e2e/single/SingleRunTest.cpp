// A single-player run through the driver on the real program: the draining
// score, wrong answers, game over and its extension, the keypad, memorize
// and the way back.
#include "tests/e2e/single/SingleRun.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace kalova::testing;

namespace {

// The score in the game's state, which may be below zero for a moment; the drawn `textScore`
// follows only at a clock step.
int Score(GameProcess& game) { return std::stoi(game.Value("state intScore")); }

// A score between 1,000 and 999,999 as the screens group it.
std::string Thousands(int score) {
    char text[16];
    // The remainder is padded to three digits, so 95005 becomes "95,005" and not "95,5".
    std::snprintf(text, sizeof text, "%d,%03d", score / 1000, score % 1000);
    return text;
}

// Plays all ten questions, each answered right after `secondsEach` of play; returns the score left.
int PlayRun(GameProcess& game, int mode, double secondsEach) {
    // Time passes only through `advance`, so the run lasts ten times `secondsEach`. The number is
    // checked before answering, because a right answer opens the next question at once.
    for (int q = 1; q <= 10; ++q) {
        game.Ok("advance " + std::to_string(secondsEach));
        EXPECT_EQ(game.Value("text textQuestionNo"), std::to_string(q) + "/10");
        AnswerRight(game, mode);
    }
    EXPECT_EQ(game.Value("visible panelFinish"), "true");
    return Score(game);
}

TEST(SingleRun, ThirtySecondsWithoutAMistakeLeave97000AndAWorseRunKeepsTheBest) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    EnterPlay(game, 1, 4);
    // Ten questions of 3 seconds take 30 seconds, which at 100 points a second drain 3,000 of the
    // 100,000 points at the start.
    int best = PlayRun(game, 1, 3.0);
    EXPECT_NEAR(best, 97000, 2) << "100 points a second, within one fixed step";
    EXPECT_EQ(game.Value("sound"), "Sounds/SoundWin");
    EXPECT_EQ(game.Value("text textFinishTitle"), "[Level 5 Completed]");
    EXPECT_EQ(game.Value("text textFinishMessage"), "Your score is " + Thousands(best));
    // Levels count from 0 in the stored key and from 1 on the screen, so `scoreInput_4` belongs to
    // level 5.
    EXPECT_EQ(game.Value("pref-int scoreInput_4"), std::to_string(best));
    EXPECT_EQ(game.Send("answer"), "err none") << "no question is open once the level is completed";

    // The finish dialog leads back to the level list, which shows the new best.
    game.Ok("tap buttonCloseFinish");
    ASSERT_EQ(game.Value("scene"), "SingleLevelScene");
    EXPECT_EQ(game.Value("text \"4/Text Score\""), "Score: " + Thousands(best));

    // The game is already on the level list, so the level is tapped directly; `EnterPlay` would
    // start from the menu.
    game.Ok("tap 4");
    game.Ok("advance 3");
    int worse = PlayRun(game, 1, 5.0);
    // Ten times 5 seconds drain 5,000 points. The dialog tells this run's score, while the stored
    // best stays at the higher one.
    EXPECT_NEAR(worse, 95000, 2);
    EXPECT_EQ(game.Value("text textFinishMessage"), "Your score is " + Thousands(worse));
    EXPECT_EQ(game.Value("pref-int scoreInput_4"), std::to_string(best));
}

TEST(SingleRun, ThreeWrongAnswersCost15000AndKeepTheQuestion) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    EnterPlay(game, 0, 2);
    std::string question = game.Value("text textQuestion");
    int before = Score(game);
    for (int i = 0; i < 3; ++i) AnswerWrong(game, 0);
    // Three misses at 5,000 points each. No time passes between the two readings, so nothing
    // drains and the result is exact.
    EXPECT_EQ(Score(game), before - 15000);
    EXPECT_EQ(game.Value("text textMessage"), "Incorrect!");
    EXPECT_EQ(game.Value("sound"), "Sounds/SoundError");
    EXPECT_EQ(game.Value("text textQuestionNo"), "1/10");
    EXPECT_EQ(game.Value("text textQuestion"), question);

    // The score line catches up at the next clock step; the message clears after half a second.
    game.Ok("advance 0.5");
    EXPECT_EQ(game.Value("text textScore"), Thousands(Score(game)));
    EXPECT_EQ(game.Value("text textMessage"), "");

    AnswerRight(game, 0);
    EXPECT_EQ(game.Value("text textMessage"), "Correct!");
    EXPECT_EQ(game.Value("sound"), "Sounds/SoundCling");
    EXPECT_EQ(game.Value("text textQuestionNo"), "2/10");
}

TEST(SingleRun, ADrainedRunEndsAtZeroAndAnExtensionCosts100Coins) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    // 199 coins pay for one extension and leave 99, one too few for a second. They are set before
    // the play screen opens, which shows them.
    game.Ok("set-pref-int userCoin 199");
    EnterPlay(game, 2, 0);
    EXPECT_EQ(game.Value("text textCoin"), "199");
    std::string question = game.Value("text textQuestion");

    // 100,000 points at 100 a second last 1,000 seconds; one more second makes sure that the end
    // has been passed.
    game.Ok("advance 1001");
    EXPECT_EQ(game.Value("visible panelGameOver"), "true");
    EXPECT_EQ(game.Value("text textGameOverTitle"), "[Game Over]");
    EXPECT_EQ(game.Value("text textScore"), "0");
    EXPECT_EQ(Score(game), 0);
    EXPECT_EQ(game.Value("sound"), "Sounds/SoundLose");
    EXPECT_EQ(game.Send("answer"), "err none");
    // Only the start of the reply is compared. The answer button is still there, but the dialog
    // above it takes the tap.
    EXPECT_EQ(game.Send("tap buttonTrue").rfind("err covered by panelGameOver", 0), 0u);

    game.Ok("tap buttonGameOverExtend1");
    EXPECT_EQ(Score(game), 50000);
    EXPECT_EQ(game.Value("pref-int userCoin"), "99");
    EXPECT_EQ(game.Value("text textCoin"), "99");
    EXPECT_EQ(game.Value("visible panelGameOver"), "false");
    EXPECT_EQ(game.Value("text textQuestion"), question) << "the same question is still open";
    ReadAnswer(game);

    // Wrong answers below 0: the next clock step ends the run at "0", never a negative score.
    for (int i = 0; i < 11; ++i) AnswerWrong(game, 2);
    // Eleven misses cost 55,000 of the 50,000 points, which leaves -5,000. Going below zero does
    // not end the run by itself; the dialog waits for the next clock step.
    EXPECT_LT(Score(game), 0);
    EXPECT_EQ(game.Value("visible panelGameOver"), "false");
    game.Ok("advance 0.05");
    EXPECT_EQ(game.Value("visible panelGameOver"), "true");
    EXPECT_EQ(game.Value("text textScore"), "0");

    // 99 coins are not enough: the notice, and nothing else changes.
    game.Ok("tap buttonGameOverExtend1");
    EXPECT_EQ(game.Value("visible panelInfo"), "true");
    EXPECT_EQ(game.Value("text textInfoTitle"), "[Warning]");
    EXPECT_EQ(game.Value("text textInfoMessage"), "You don't have enough coin!");
    EXPECT_EQ(game.Value("pref-int userCoin"), "99");
    // The score was negative before the run ended, so this also shows that the end sets it to 0 in
    // the state and not just on the screen.
    EXPECT_EQ(Score(game), 0);
    game.Ok("tap buttonCloseInfo");
    EXPECT_EQ(game.Value("visible panelGameOver"), "true");
}

TEST(SingleRun, TheKeypadAndTheKeyboardTypeTheSameWay) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    EnterPlay(game, 1, 0);
    struct Case {
        const char* how;
        const char* keys[4];
    };
    // Both rows type 1 and 2, delete the 2 and type 3, which leaves "13". The delete key must stay
    // third in each row, because the loop below presses it by index.
    const Case cases[] = {{"tap", {"key1", "key2", "keyDelete", "key3"}}, {"key", {"1", "2", "Backspace", "3"}}};
    for (const Case& c : cases) {
        for (const char* k : c.keys) game.Ok(std::string(c.how) + " " + k);
        EXPECT_EQ(game.Value("text textMessage"), "13") << c.how;
        // Deleting more than was typed leaves an empty line.
        for (int i = 0; i < 3; ++i) game.Ok(std::string(c.how) + " " + c.keys[2]);
        // Two digits were left and three deletions follow, so the last one meets an empty line.
        EXPECT_EQ(game.Value("text textMessage"), "") << c.how;
    }
    // Submitting nothing is a wrong answer.
    int before = Score(game);
    game.Ok("tap keySubmit");
    EXPECT_EQ(Score(game), before - 5000);
    EXPECT_EQ(game.Value("text textMessage"), "Incorrect!");
}

TEST(SingleRun, TheNumberToMemorizeHidesAtTheFirstDigitAndComesBackAfterAWrongSubmit) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    // Mode 4 shows a number to be typed from memory; level index 2 is level 3.
    EnterPlay(game, 4, 2);
    std::string number = ReadAnswer(game).typed;
    EXPECT_EQ(number.size(), 5u) << "level 3 asks for five digits";
    EXPECT_EQ(game.Value("text textQuestion"), number);

    game.Ok("key Backspace");
    EXPECT_EQ(game.Value("text textQuestion"), number) << "delete alone does not hide it";
    // One digit of five is typed, so the submit below is sure to be wrong, whatever the number is.
    game.Ok(std::string("key ") + number[0]);
    EXPECT_EQ(game.Value("text textQuestion"), "");
    game.Ok("key Return");
    EXPECT_EQ(game.Value("text textMessage"), "Incorrect!");
    EXPECT_EQ(game.Value("text textQuestion"), number);

    // The full number is typed afresh and accepted, so the wrong submit must also have cleared the
    // digit typed before it.
    AnswerRight(game, 4);
    EXPECT_EQ(game.Value("text textQuestionNo"), "2/10");
    std::string next = ReadAnswer(game).typed;
    EXPECT_EQ(game.Value("text textQuestion"), next);
}

TEST(SingleRun, TheBackKeyLeadsFromPlayToLevelToModeToMenu) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    EnterPlay(game, 0, 0);
    game.Ok("key Escape");
    EXPECT_EQ(game.Value("visible panelPaused"), "true");
    EXPECT_EQ(game.Value("text textPausedMessage"), "End this game?");
    // Refusing returns to the run. The button on the screen then has to ask the same question as
    // the Escape key did.
    game.Ok("tap buttonPausedNo");
    EXPECT_EQ(game.Value("visible panelPaused"), "false");
    game.Ok("tap buttonBack");
    EXPECT_EQ(game.Value("visible panelPaused"), "true");
    game.Ok("tap buttonPausedYes");
    EXPECT_EQ(game.Value("scene"), "SingleLevelScene");
    // Outside a run, Escape goes back one screen at once, without asking.
    game.Ok("key Escape");
    EXPECT_EQ(game.Value("scene"), "SingleScene");
    game.Ok("key Escape");
    EXPECT_EQ(game.Value("scene"), "MenuScene");
}

TEST(SingleRun, ARetryStartsAFreshRunThatStillLeadsBackToTheLevels) {
    TempPrefs prefs;
    GameProcess game = StartSingle(prefs);
    EnterPlay(game, 3, 1);
    // One right answer moves the run on to question 2, so the "1/10" after the retry shows that
    // the count really began again.
    AnswerRight(game, 3);
    game.Ok("advance 1001");
    ASSERT_EQ(game.Value("visible panelGameOver"), "true");

    game.Ok("tap buttonGameOverRetry");
    EXPECT_EQ(game.Value("scene"), "SinglePlayScene");
    EXPECT_EQ(game.Value("visible panelCountdown"), "true");
    EXPECT_EQ(game.Value("text textScore"), "100,000");
    EXPECT_EQ(game.Send("answer"), "err none") << "nothing to answer during the countdown";
    game.Ok("advance 3");
    EXPECT_EQ(game.Value("text textQuestionNo"), "1/10");
    // The retry loads the play scene anew from itself. The parent scene has to survive that, or
    // leaving the run would not lead to the level list.
    EXPECT_EQ(game.Value("state parentScene"), "SingleLevelScene");

    // Each way out of the run returns to the level screen.
    game.Ok("advance 1001");
    // The second run is drained as well, so that leaving from the dialog is tried after a retry
    // and not just after a first run.
    game.Ok("tap buttonGameOverQuit");
    EXPECT_EQ(game.Value("scene"), "SingleLevelScene");
}

} // namespace

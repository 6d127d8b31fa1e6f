// The duel's rules as the two players see them on their halves.
#include <gtest/gtest.h>
#include "state/AnswerEvent.h"
#include "tests/duel/DuelPlayFixture.h"

namespace kalova::testing {
namespace {

// StartDuel loads the screen anew in each pass, so the second starts at 0/10 although the first
// ended with a point.
TEST_F(DuelPlayTest, BothWrongInEitherOrderMovesOnWithNoCountChanged) {
    for (int first : {0, 1}) {
        SCOPED_TRACE(first == 0 ? "player 1 first" : "player 2 first");
        StartDuel(QuestionMode::Choice);
        int before = QuestionNo();
        AnswerWrong(first);
        EXPECT_EQ(QuestionNo(), before) << "one wrong answer keeps the question open";
        // The second wrong answer leaves nobody able to reply, so the question closes without a
        // point.
        AnswerWrong(1 - first);
        EXPECT_EQ(QuestionNo(), before + 1);
        EXPECT_EQ(Value("text textQuestion"), Value("text textQuestion_2"));
        EXPECT_EQ(Value("text textPlayer"), "Player1 (0/10)");
        EXPECT_EQ(Value("text textPlayer_2"), "Player2 (0/10)");
        EXPECT_EQ(Value("text textScore"), "0:0");
        // Both locks were cleared: either player may take the new question.
        AnswerRight(first);
        EXPECT_EQ(TextOf("textPlayer", first), (first == 0 ? "Player1" : "Player2") + std::string(" (1/10)"));
    }
}

// The wrong answer comes first because it leaves the question open. Both events then belong to one
// question and must carry the same expected answer.
TEST_F(DuelPlayTest, EachHalfsAnswersArePublishedUnderItsPlayersName) {
    std::vector<AnswerEvent> events;
    AnswerEvents::Subscribe([&events](const AnswerEvent& e) { events.push_back(e); });
    StartDuel(QuestionMode::Input, 3);
    // Relies on 0 not being the answer to the question drawn at this level.
    TypeAnswer(0, "0");
    TypeAnswer(1, ExpectedAnswer());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].player, "Player1");
    EXPECT_FALSE(events[0].correct);
    EXPECT_EQ(events[0].given, "0");
    EXPECT_EQ(events[1].player, "Player2");
    EXPECT_TRUE(events[1].correct);
    for (const AnswerEvent& e : events) {
        EXPECT_EQ(e.screen, AnswerScreen::Duel);
        EXPECT_EQ(e.mode, QuestionMode::Input);
        EXPECT_EQ(e.level, 3);
        // Compared with what player 2 typed, since by now the right answer has closed that
        // question and the answer command would describe the next one.
        EXPECT_EQ(e.expected, events[1].given);
    }
}

// Loads the screen by hand because StartDuel would run out the countdown. The two advances, 1 and
// 2.1, add up to the same 3.1 seconds.
TEST_F(DuelPlayTest, TheChoicesShowNothingUnderTheCountdown) {
    GameController::SetMode(QuestionMode::Choice);
    GameController::SetGameMode(1);
    Load("DuelPlayScene");
    Ok("advance 1");
    EXPECT_EQ(Value("text textA"), "");
    EXPECT_EQ(Value("text textD_2"), "");
    Ok("advance 2.1");
    EXPECT_NE(Value("text textA"), "");
    EXPECT_EQ(Value("text textD"), Value("text textD_2"));
}

TEST_F(DuelPlayTest, WrongThenRightGivesTheQuestionToTheOpponentAndFreesBoth) {
    StartDuel(QuestionMode::TrueFalse);
    int before = QuestionNo();
    AnswerWrong(0);
    // RightOption is read afresh at every tap. The question is still open after one wrong answer,
    // so this is the right option of the same question.
    AnswerRight(1);
    EXPECT_EQ(Value("text textPlayer_2"), "Player2 (1/10)");
    EXPECT_EQ(Value("text textMessage_2"), "Correct!");
    EXPECT_EQ(Value("text textMessage"), "Incorrect!");
    EXPECT_EQ(QuestionNo(), before + 1);
    // Player 1 was locked by the wrong answer above. Had the lock outlived the question, this tap
    // would be ignored and the count would stay at 0/10.
    AnswerRight(0);
    EXPECT_EQ(Value("text textPlayer"), "Player1 (1/10)");
}

// Checks the lock on both kinds of input, the option buttons on player 2's half and the keypad on
// player 1's. The second StartDuel gives a fresh screen with no locks.
TEST_F(DuelPlayTest, ALockedPlayerIsIgnoredUntilTheNextQuestion) {
    StartDuel(QuestionMode::BiggerSmaller);
    int before = QuestionNo();
    AnswerWrong(1);
    AnswerRight(1);
    EXPECT_EQ(Value("text textPlayer_2"), "Player2 (0/10)");
    EXPECT_EQ(QuestionNo(), before);

    StartDuel(QuestionMode::Input);
    // Appending a digit makes the number wrong whatever was drawn: 12 becomes 121.
    TypeAnswer(0, ExpectedAnswer() + "1");
    TapKeys(0, "7");
    EXPECT_EQ(Value("text textMessage"), "Incorrect!") << "the locked keypad types nothing";
    TypeAnswer(0, ExpectedAnswer());
    EXPECT_EQ(Value("text textPlayer"), "Player1 (0/10)");
}

// The opponent may still answer at this point, and the revealed number takes the place of the
// question on that half.
TEST_F(DuelPlayTest, AWrongTypedAnswerShowsTheExpectedAnswerOnTheOpponentsHalfOnly) {
    for (int wrong : {0, 1}) {
        SCOPED_TRACE(wrong == 0 ? "player 1 wrong" : "player 2 wrong");
        StartDuel(QuestionMode::Input, 4);
        // Kept before the wrong answer, which overwrites this text on the opponent's half.
        std::string question = Value("text textQuestion");
        std::string expected = ExpectedAnswer();
        TypeAnswer(wrong, expected + "1");
        EXPECT_EQ(TextOf("textQuestion", 1 - wrong), expected);
        EXPECT_EQ(TextOf("textQuestion", wrong), question);
        EXPECT_EQ(TextOf("textMessage", wrong), "Incorrect!");
    }
}

// The first wrong answer puts the expected number on player 1's half. The second closes the
// question, and both halves must then show the new one, with no late reveal written over it.
TEST_F(DuelPlayTest, AWrongTypedAnswerThatClosesTheQuestionShowsNoAnswer) {
    StartDuel(QuestionMode::Input, 4);
    TypeAnswer(1, ExpectedAnswer() + "1");
    int before = QuestionNo();
    TypeAnswer(0, ExpectedAnswer() + "1");
    EXPECT_EQ(QuestionNo(), before + 1);
    std::string question = Value("text textQuestion");
    EXPECT_NE(question, ExpectedAnswer());
    EXPECT_EQ(Value("text textQuestion_2"), question);
}

// The typed text goes from 42 to 4 to nothing, and a further delete leaves it empty. Submitting
// that empty text counts as a wrong answer, not as no answer.
TEST_F(DuelPlayTest, EmptySubmitIsWrongAndDeleteOnNothingChangesNothing) {
    StartDuel(QuestionMode::Input);
    Ok("tap keyDelete_2");
    EXPECT_EQ(Value("text textMessage_2"), "");
    TapKeys(1, "42");
    Ok("tap keyDelete_2");
    EXPECT_EQ(Value("text textMessage_2"), "4");
    Ok("tap keyDelete_2");
    Ok("tap keyDelete_2");
    EXPECT_EQ(Value("text textMessage_2"), "");
    Submit(1);
    EXPECT_EQ(Value("text textMessage_2"), "Incorrect!");
}

TEST_F(DuelPlayTest, TheMemorizedNumberBlanksOnBothHalvesAtTheFirstDigit) {
    for (int typist : {0, 1}) {
        SCOPED_TRACE(typist == 0 ? "player 1 types" : "player 2 types");
        StartDuel(QuestionMode::Memorize, 2);
        std::string number = ExpectedAnswer();
        // The submit below relies on this length: a single digit can never match a number of five.
        ASSERT_EQ(number.size(), 5u);
        EXPECT_EQ(Value("text textQuestion"), number);
        EXPECT_EQ(Value("text textQuestion_2"), number);
        // Picks a digit that differs from the number's first, so the blanking is shown not to
        // depend on typing correctly.
        TapKeys(typist, number[0] == '9' ? "8" : "9");
        EXPECT_EQ(Value("text textQuestion"), "");
        EXPECT_EQ(Value("text textQuestion_2"), "");
        // A wrong submit while the opponent is free shows the number again, to the opponent only.
        Submit(typist);
        EXPECT_EQ(TextOf("textQuestion", 1 - typist), number);
        EXPECT_EQ(TextOf("textQuestion", typist), "");
    }
}

// The clearing timer started by the answer also wipes a digit typed in the meantime, but only from
// the display. The typed text is kept apart, so the next key shows 12 and not 2.
TEST_F(DuelPlayTest, AMessageClearsHalfASecondAfterAnAnswerWhileTheTypedDigitsStay) {
    StartDuel(QuestionMode::Input);
    TypeAnswer(0, ExpectedAnswer());
    // Typing for the next question begins before the half second is over, and the digit replaces
    // the answer's message.
    TapKeys(0, "1");
    EXPECT_EQ(Value("text textMessage"), "1");
    Ok("advance 0.6");
    EXPECT_EQ(Value("text textMessage"), "");
    TapKeys(0, "2");
    EXPECT_EQ(Value("text textMessage"), "12");
}

// Keys are sent without naming a half. Return submits like the keypad's own button, and player 2's
// count shows that the other half got nothing.
TEST_F(DuelPlayTest, TheKeyboardTypesOnPlayerOnesKeypad) {
    StartDuel(QuestionMode::Input);
    std::string expected = ExpectedAnswer();
    for (char c : expected) Ok("key " + std::string(1, c));
    EXPECT_EQ(Value("text textMessage"), expected);
    Ok("key Return");
    EXPECT_EQ(Value("text textPlayer"), "Player1 (1/10)");
    EXPECT_EQ(Value("text textPlayer_2"), "Player2 (0/10)");
}

// One expected ending: winner is 0 or 1 as in the fixture's player arguments, and title is the
// full text in the given language with the names Ann and Bob.
struct FinishCase {
    int winner;
    const char* language;
    const char* title;
};

// The tally starts from nothing with each StartDuel: the third case expects 0:1, not 2:1 after the
// two wins before it.
TEST_F(DuelPlayTest, TheTenthRightAnswerEndsTheGameWithTheWinnersTitleOnBothHalves) {
    const FinishCase cases[] = {
        {0, "en", "[Ann Win]"}, {0, "id", "[Ann Menang]"}, {1, "en", "[Bob Win]"}, {1, "id", "[Bob Menang]"}};
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.winner == 0 ? " player 1" : " player 2"));
        // Language and names are set before StartDuel loads the screen that shows them.
        Ok(std::string("set-pref-string Language ") + c.language);
        GameController::m_player1 = "Ann";
        GameController::m_player2 = "Bob";
        StartDuel(QuestionMode::Choice);
        WinGame(c.winner);
        EXPECT_EQ(Value("visible panelFinish"), "true");
        EXPECT_EQ(Value("visible panelFinish_2"), "true");
        EXPECT_EQ(Value("text textFinishTitle"), c.title);
        EXPECT_EQ(Value("text textFinishTitle_2"), c.title);
        // Each half puts its own player first. When Bob wins, player 1's half reads 0:1 and player
        // 2's reads 1:0.
        const char* own1 = c.winner == 0 ? "1:0" : "0:1";
        const char* own2 = c.winner == 0 ? "0:1" : "1:0";
        EXPECT_EQ(Value("text textScore"), own1);
        EXPECT_EQ(Value("text textScore_2"), own2);
        EXPECT_EQ(Value("text textFinishMessage"), std::string("Ann vs Bob<br>( ") + own1 + ")");
        EXPECT_EQ(Value("text textFinishMessage_2"), std::string("Bob vs Ann<br>( ") + own2 + ")");
        EXPECT_EQ(TextOf("textPlayer", c.winner), std::string(c.winner == 0 ? "Ann" : "Bob") + " (10/10)");
        // Do gives the raw reply, so the refusal itself can be compared.
        EXPECT_EQ(Do("answer"), "err none") << "no new question after the win";
    }
}

// Only player 1's button is tapped, yet both panels must close. The question counts go back to
// 0/10 while the tally of games stays.
TEST_F(DuelPlayTest, AgainKeepsTheTallyAndShowsANewQuestionAtOnce) {
    StartDuel(QuestionMode::Choice);
    WinGame(1);
    int before = QuestionNo();
    Ok("tap buttonFinishAgain");
    EXPECT_EQ(Value("visible panelFinish"), "false");
    EXPECT_EQ(Value("visible panelFinish_2"), "false");
    EXPECT_EQ(Value("visible panelCountdown"), "false");
    // The number runs on from the finished game instead of starting over.
    EXPECT_EQ(QuestionNo(), before + 1);
    EXPECT_NE(Value("text textQuestion"), "");
    EXPECT_EQ(Value("text textPlayer"), "Player1 (0/10)");
    EXPECT_EQ(Value("text textPlayer_2"), "Player2 (0/10)");
    EXPECT_EQ(Value("text textScore"), "0:1");
    EXPECT_EQ(Value("text textScore_2"), "1:0");
    // Shows that the new game takes answers at once, with no countdown to wait for and no lock
    // left over.
    AnswerRight(0);
    EXPECT_EQ(Value("text textPlayer"), "Player1 (1/10)");
}

// Running time adds up to 0.5 before the pause, then 1.1, 2.1 and 3.1, where the display reads 2,
// 1, Go and is gone. The five paused seconds must not count; otherwise the countdown would be over
// before the No.
TEST_F(DuelPlayTest, TheBackKeyFreezesTheCountdownUntilNo) {
    GameController::SetMode(QuestionMode::Choice);
    Load("DuelPlayScene");
    EXPECT_EQ(Value("text textCountdown"), "2");
    EXPECT_EQ(Value("text textCountdown_2"), "2");
    Ok("advance 0.5");
    Ok("key Escape");
    EXPECT_EQ(Value("state timeScale"), "0");
    EXPECT_EQ(Value("visible panelPaused"), "true");
    EXPECT_EQ(Value("visible panelPaused_2"), "true");
    Ok("advance 5");
    EXPECT_EQ(Value("text textCountdown"), "2");
    EXPECT_EQ(Value("visible panelCountdown"), "true");
    // Tapped on player 2's half to show that either player can end the pause for both.
    Ok("tap buttonPausedNo_2");
    EXPECT_EQ(Value("state timeScale"), "1");
    EXPECT_EQ(Value("visible panelPaused"), "false");
    Ok("advance 0.6");
    EXPECT_EQ(Value("text textCountdown_2"), "1");
    Ok("advance 1");
    EXPECT_EQ(Value("text textCountdown"), "Go");
    Ok("advance 1");
    EXPECT_EQ(Value("visible panelCountdown"), "false");
    EXPECT_EQ(Value("state isGameStarted"), "true");
}

} // namespace
} // namespace kalova::testing

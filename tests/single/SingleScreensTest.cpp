// Single-player screen logic that is awkward to reach from outside: the
// countdown, what the panels keep out, the message timing, the finish
// of a run whose score went below zero, the texts in Indonesian.
#include <gtest/gtest.h>
#include <sstream>
#include "engine/SceneManager.h"
#include "single/SingleLevelScript.h"
#include "state/AnswerEvent.h"
#include "state/GameController.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

// Drives the screens through ScreenTest's text commands and reads the results back as strings. The
// helpers assume the play screen is loaded, and CorrectOption also needs an open question.
class SingleScreens : public ScreenTest {
protected:
    // The play screen of a question mode and level, as the level screen leaves it.
    void LoadPlay(QuestionMode mode, int level) {
        GameController::SetMode(mode);
        GameController::SetLevel(level);
        Load("SinglePlayScene");
    }
    int Score() { return std::stoi(Value("state intScore")); }
    // The reply holds the typed answer first and the option's index second, so the first word is
    // read only to get past it. The index counts from 0: a 2 here makes TapChoice press buttonC.
    int CorrectOption() {
        std::istringstream words(Value("answer"));
        std::string typed;
        int option = 0;
        words >> typed >> option;
        return option;
    }
    void TapChoice(int option) { Ok(std::string("tap button") + "ABCD"[option]); }
};

TEST_F(SingleScreens, TheCountdownCountsTwoOneThenTheLevelAndGo) {
    struct Step {
        double after; // seconds since the previous step
        const char* shown;
        const char* sound;
    };
    struct Case {
        int countdown;
        std::vector<Step> steps;
    };
    // The times add up: with a countdown of 2 the checks fall at 0.1, 1.1 and 2.1 seconds, each
    // just after a change. With 0 the first thing shown is already Go. Levels count from 0 inside,
    // so level 3 reads "Level 4".
    const Case cases[] = {
        {2,
         {{0.1, "2", "Sounds/Countdown"}, {1, "1", "Sounds/Countdown"}, {1, "Level 4<br>Go", "Sounds/CountdownStart"}}},
        {0, {{0.1, "Level 4<br>Go", "Sounds/CountdownStart"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("countdown " + std::to_string(c.countdown));
        // Set before the scene is loaded, and each case loads the scene again, so the second
        // starts its countdown afresh.
        GameController::SetCountdown(c.countdown);
        LoadPlay(QuestionMode::Choice, 3);
        for (const Step& s : c.steps) {
            Ok("advance " + std::to_string(s.after));
            EXPECT_EQ(Value("visible panelCountdown"), "true");
            EXPECT_EQ(Value("text textCountdown"), s.shown);
            EXPECT_EQ(Value("sound"), s.sound);
            EXPECT_EQ(Value("state isGameStarted"), "false");
            EXPECT_EQ(Do("answer"), "err none");
            EXPECT_EQ(Value("text textA"), "") << "the buttons under the countdown show nothing yet";
        }
        Ok("advance 1");
        EXPECT_EQ(Value("visible panelCountdown"), "false");
        EXPECT_EQ(Value("state isGameStarted"), "true");
        EXPECT_EQ(Value("text textQuestionNo"), "1/10");
        EXPECT_NE(Value("text textQuestion"), "");
        EXPECT_NE(Do("answer"), "err none");
        EXPECT_NE(Value("text textA"), "");
    }
}

TEST_F(SingleScreens, EveryAnswerIsPublishedOnceWithTheRunsPlayerModeAndLevel) {
    std::vector<AnswerEvent> events;
    AnswerEvents::Subscribe([&events](const AnswerEvent& e) { events.push_back(e); });
    Ok("set-pref-string userName Ann");
    GameController::userName = "Ann";
    LoadPlay(QuestionMode::Choice, 2);
    Ok("advance 3.1");
    const std::string question = Value("text textQuestion");
    // The modulo wraps the last option round to the first, so the tap is wrong whichever option is
    // right: 3 gives 0, buttonA. A wrong answer keeps the question open, which is why the next
    // line can ask for its correct option and both events must carry the text read above.
    TapChoice((CorrectOption() + 1) % 4);
    TapChoice(CorrectOption());
    ASSERT_EQ(events.size(), 2u);
    for (const AnswerEvent& e : events) {
        EXPECT_EQ(e.screen, AnswerScreen::Single);
        EXPECT_EQ(e.player, "Ann");
        EXPECT_EQ(e.mode, QuestionMode::Choice);
        EXPECT_EQ(e.level, 2);
        EXPECT_EQ(e.question, question);
        EXPECT_GE(e.form, 2);
    }
    EXPECT_FALSE(events[0].correct);
    EXPECT_TRUE(events[1].correct);
    EXPECT_EQ(events[1].given, events[1].expected);
    EXPECT_EQ(Value("text textQuestionNo"), "2/10");
}

TEST_F(SingleScreens, ShownPanelsKeepTapsAndKeysAwayFromTheAnswers) {
    LoadPlay(QuestionMode::Input, 0);
    Ok("advance 0.5");
    // rfind with position 0 matches only at the start, so this checks the reply's beginning and
    // leaves the rest of it free.
    EXPECT_EQ(Do("tap key7").rfind("err covered by panelCountdown", 0), 0u);
    Ok("key 7");
    EXPECT_EQ(Value("text textMessage"), "");

    Ok("advance 3");
    Ok("key Escape");
    EXPECT_EQ(Value("visible panelPaused"), "true");
    EXPECT_EQ(Do("tap key7").rfind("err covered by panelPaused", 0), 0u);
    Ok("key 7");
    EXPECT_EQ(Value("text textMessage"), "");
    // The leave dialog does not stop the clock.
    int before = Score();
    Ok("advance 1");
    // The run drains 100 points a second, in steps of 0.02 seconds that cost 2 points each; the
    // tolerance allows for one step more or less.
    EXPECT_NEAR(Score(), before - 100, 2);

    Ok("tap buttonPausedNo");
    Ok("key 7");
    EXPECT_EQ(Value("text textMessage"), "7");
    Ok("tap buttonBack");
    Ok("tap buttonPausedYes");
    Ok("advance 0.1");
    EXPECT_EQ(Do("answer"), "err none") << "a screen that is gone leaves no open question";
}

// Counted from the first tap: the second wrong answer comes at 0.3, the line is empty by 0.55, and
// the second answer's own half second ends at 0.8. The right answer is tapped at 0.85, still shows
// at 1.3 and is gone by 1.4.
TEST_F(SingleScreens, EachMessageClearsHalfASecondAfterItsOwnAnswer) {
    LoadPlay(QuestionMode::Choice, 0);
    Ok("advance 3");
    int option = CorrectOption();
    TapChoice((option + 1) % 4);
    Ok("advance 0.3");
    // One and two places on from the right option are two different wrong ones: with option 2 the
    // taps are 3 and then 0.
    TapChoice((option + 2) % 4);
    EXPECT_EQ(Value("text textMessage"), "Incorrect!");
    // The first answer's half second is up: the line empties though the second wrote it.
    Ok("advance 0.25");
    EXPECT_EQ(Value("text textMessage"), "");
    // Without this wait the second answer's clearing, due 0.25 seconds from here, would empty the
    // line while "Correct!" is being checked.
    Ok("advance 0.3"); // the second answer's routine has run out as well
    TapChoice(option);
    EXPECT_EQ(Value("text textMessage"), "Correct!");
    Ok("advance 0.45");
    EXPECT_EQ(Value("text textMessage"), "Correct!");
    Ok("advance 0.1");
    EXPECT_EQ(Value("text textMessage"), "");
}

TEST_F(SingleScreens, ALastRightAnswerJustAfterAWrongOneNeverShowsANegativeScore) {
    // Less than the 5,000 points a wrong answer costs, so a single miss takes the score to -1,000
    // or lower.
    GameController::SetMaxScore(4000);
    LoadPlay(QuestionMode::Choice, 0);
    Ok("advance 3");
    // Each right tap opens the next question at once, with no clock step between, so the correct
    // option is asked for anew every time. Nine of them lead to the tenth and last question.
    for (int q = 0; q < 9; ++q) TapChoice(CorrectOption());
    EXPECT_EQ(Value("text textQuestionNo"), "10/10");
    int option = CorrectOption();
    // Both taps fall between two clock steps: the wrong one has not ended the run yet.
    TapChoice((option + 1) % 4);
    TapChoice(option);
    // The state keeps the raw score below zero, while the finish message and the stored best are
    // held at 0.
    EXPECT_LT(Score(), 0);
    EXPECT_EQ(Value("visible panelFinish"), "true");
    EXPECT_EQ(Value("text textFinishMessage"), "Your score is 0");
    EXPECT_EQ(Value("pref-int scoreChoice_0"), "0");
    // Gives the clock steps in which a score below zero would end a run still being played.
    Ok("advance 1");
    EXPECT_EQ(Value("visible panelGameOver"), "false") << "a completed run does not end again";
}

TEST_F(SingleScreens, IndonesianTexts) {
    // Stored before the first Load, so every scene below starts with the language already chosen.
    Ok("set-pref-string Language id");
    struct Case {
        const char* field;
        const char* shown;
    };
    GameController::SetMode(QuestionMode::TrueFalse);
    Load("SingleScene");
    const Case mode[] = {{"textModeTrueFalse", "Benar / Salah"},
                         {"textSelectGameMode", "Pilih Mode Permainan"},
                         {"textModeChoiceScore", "Nilai: 0"},
                         {"textChangeName", "Ganti Nama"},
                         {"textPlayerInfo_Name", "Nama:"}};
    for (const Case& c : mode) EXPECT_EQ(Value(std::string("text ") + c.field), c.shown) << c.field;

    Load("SingleLevelScene");
    // The last two names contain a space, so they carry their own quotes to stay one argument of
    // the command. Their 9 counts from 0, hence "Tingkat 10".
    const Case level[] = {{"textCaption", "Mode: Benar/Salah<br>( Total Nilai: 0 )"},
                          {"textSelect", "Pilih Tingkat Kesulitan"},
                          {"\"9/Text Level\"", "Tingkat 10"},
                          {"\"9/Text Score\"", "Nilai: 0"}};
    for (const Case& c : level) EXPECT_EQ(Value(std::string("text ") + c.field), c.shown) << c.field;

    LoadPlay(QuestionMode::TrueFalse, 2);
    Ok("advance 0.1");
    const Case play[] = {{"textTrue", "Benar"},
                         {"textFalse", "Salah"},
                         {"textPausedTitle", "[Berhenti]"},
                         {"textPausedMessage", "Akhiri permainan ini?"},
                         {"textGameOverTitle", "[Tamat]"},
                         {"textGameOverExtend1", "Perpanjang"},
                         {"textGameOverExtend2", "Perpanjang"},
                         {"textGameOverRetry", "Ulangi"},
                         {"textFinishTitle", "[Tingkat 3 Selesai]"}};
    for (const Case& c : play) EXPECT_EQ(Value(std::string("text ") + c.field), c.shown) << c.field;
    // Makes 2.1 seconds with the 0.1 above, enough to pass the numbers and reach the level line.
    Ok("advance 2");
    EXPECT_EQ(Value("text textCountdown"), "Tingkat 3<br>Mulai");
}

TEST_F(SingleScreens, TheLockedLevelNoticeOpensAndCloses) {
    Load("SingleLevelScene");
    SingleLevelScript* screen = nullptr;
    // Visits the loaded scene's objects and keeps the one that carries the level script. The
    // pointer is borrowed from that scene, so it must not be used after another Load.
    engine::SceneManager::ForEachObject([&screen](engine::GameObject& o) {
        if (auto* s = o.GetComponent<SingleLevelScript>()) screen = s;
    });
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Value("visible panelLocked"), "false");
    // Calls the click handler directly, so the notice is tested without needing a locked level to
    // tap.
    screen->OnLevelLockedClick();
    EXPECT_EQ(Value("visible panelLocked"), "true");
    EXPECT_EQ(Value("text textLockedTitle"), "Level Locked");
    EXPECT_EQ(Value("text textLockedMessage"), "Win the previous level to unlock this level !");
    Ok("tap buttonCloseLocked");
    EXPECT_EQ(Value("visible panelLocked"), "false");
}

} // namespace
} // namespace kalova::testing

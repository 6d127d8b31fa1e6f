// The read-aloud option: questions and verdicts are said only when it is on,
// the speaker button repeats the question either way, and a closed question
// stops its speech.
#include "speech/ReadAloud.h"

#include <gtest/gtest.h>

#include "engine/PreferenceStore.h"
#include "locale/LanguageController.h"
#include "state/AccessOptions.h"
#include "state/AnswerEvent.h"
#include "tests/speech/CaptureAudio.h"

namespace kalova::speech {
namespace {

class ReadAloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PreferenceStore::SetCurrent(engine::MakeMemoryPreferenceStore());
        captured = test::CaptureSpeech();
        ReadAloud::Listen();
        question.SetQuestion("12x3");
    }
    static AnswerEvent Answer(AnswerScreen screen, bool correct) {
        AnswerEvent event;
        event.screen = screen;
        event.player = "Ana";
        event.correct = correct;
        return event;
    }
    std::shared_ptr<test::Captured> captured;
    QuestionGenerator question;
};

TEST_F(ReadAloudTest, NothingIsSaidWhileTheOptionIsOff) {
    ReadAloud::QuestionOpened(QuestionMode::Input, question);
    AnswerEvents::Publish(Answer(AnswerScreen::Single, true));
    EXPECT_EQ(ReadAloud::LastWords(), "");
}

TEST_F(ReadAloudTest, QuestionsAndVerdictsInTheCurrentLanguage) {
    AccessOptions::SetReadAloud(true);
    ReadAloud::QuestionOpened(QuestionMode::Input, question);
    EXPECT_EQ(ReadAloud::LastWords(), "twelve times three.");
    AnswerEvents::Publish(Answer(AnswerScreen::Single, false));
    EXPECT_EQ(ReadAloud::LastWords(), "Incorrect!");
    LanguageController::SetLanguage("id");
    // In a match a right answer is heard when the host announces it, on every device alike.
    AnswerEvents::Publish(Answer(AnswerScreen::Multi, true));
    EXPECT_EQ(ReadAloud::LastWords(), "Incorrect!");
    ReadAloud::Announce("Ana", true);
    EXPECT_EQ(ReadAloud::LastWords(), "Ana Benar!");
    // The next question cuts the fresh verdict off, so the verdict comes with it.
    ReadAloud::QuestionOpened(QuestionMode::Input, question);
    EXPECT_EQ(ReadAloud::LastWords(), "Ana Benar! dua belas kali tiga.");
    ReadAloud::QuestionOpened(QuestionMode::Input, question); // the other pad of a shared screen
    EXPECT_EQ(ReadAloud::LastWords(), "Ana Benar! dua belas kali tiga.") << "said once, verdict and all";
}

TEST_F(ReadAloudTest, TheSpeakerButtonRepeatsAndAClosedQuestionStops) {
    ReadAloud::QuestionOpened(QuestionMode::Input, question);
    ReadAloud::Repeat();
    EXPECT_EQ(ReadAloud::LastWords(), "twelve times three.");
    ReadAloud::QuestionClosed();
    {
        std::lock_guard lock(captured->mutex);
        EXPECT_GE(captured->stops, 1);
    }
    AccessOptions::SetReadAloud(true);
    AnswerEvents::Publish(Answer(AnswerScreen::Single, true));
    ReadAloud::Repeat(); // no question open: the closed one is not said again
    EXPECT_EQ(ReadAloud::LastWords(), "Correct!");
}

} // namespace
} // namespace kalova::speech

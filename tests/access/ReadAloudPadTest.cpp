// The answer pad tells the read-aloud voice what the player sees: a question
// when it shows, and a number to remember only while it can be seen.
#include <gtest/gtest.h>
#include "engine/PreferenceStore.h"
#include "speech/ReadAloud.h"
#include "state/AccessOptions.h"
#include "state/AnswerEvent.h"
#include "tests/speech/CaptureAudio.h"
#include "ui/AnswerPad.h"

namespace kalova {
namespace {

TEST(ReadAloudPad, TheNumberToRememberIsNotSaidAgainOnceItIsTakenAway) {
    engine::PreferenceStore::SetCurrent(engine::MakeMemoryPreferenceStore());
    auto captured = speech::test::CaptureSpeech();
    AccessOptions::SetReadAloud(true);
    ui::AnswerPad pad;
    pad.Reset(QuestionMode::Memorize);
    QuestionGenerator number;
    number.SetQuestion("4072");
    number.SetAnswer("4072");
    pad.Show(number);
    EXPECT_EQ(speech::ReadAloud::LastWords(), "four, zero, seven, two.");

    pad.Key("4"); // the first digit typed takes the number away
    AnswerEvent miss;
    miss.correct = false;
    AnswerEvents::Publish(miss);
    speech::ReadAloud::Repeat();
    EXPECT_EQ(speech::ReadAloud::LastWords(), "Incorrect!") << "the speaker button must not give the number away";

    pad.ShowQuestionAgain(); // after a miss the number comes back, and is heard with the verdict
    EXPECT_EQ(speech::ReadAloud::LastWords(), "Incorrect! four, zero, seven, two.");
}

} // namespace
} // namespace kalova

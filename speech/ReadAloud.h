#pragma once
// The read-aloud option at work. Play screens say when a question opens and
// when it goes; the verdict of every answer comes from the answer events.
// Everything is spoken in the current language by the Speaker's worker.
#include <string>
#include "questions/QuestionGenerator.h"
#include "questions/QuestionMode.h"

namespace kalova::speech {

class ReadAloud {
public:
    // Reads the question and its options when the option is on; a verdict
    // given a moment before (cut off by the new question) is said first.
    static void QuestionOpened(QuestionMode mode, const QuestionGenerator& question);
    // A match's result for a player, heard on every device: "NAME Correct!".
    static void Announce(const std::string& player, bool correct);
    // Stops what is being said of a question that has gone.
    static void QuestionClosed();
    // The speaker button: the open question again, whether the option is on or not.
    static void Repeat();
    // Subscribes to the answer events and to scene loads (which stop the speech);
    // each call replaces the last one's subscriptions, so a screen may call it as it starts.
    static void Listen();
    // The words of the last utterance, "" when nothing was said.
    static std::string LastWords();
};

} // namespace kalova::speech

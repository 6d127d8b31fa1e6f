#pragma once
// Every answer a player gives, on every screen, is published here once, when
// its result is known. Whatever records or reads answers (the progress log,
// reports, speech) subscribes here instead of reaching into the screens.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "questions/QuestionMode.h"

namespace kalova {

enum class AnswerScreen { Single, Duel, Multi };

struct AnswerEvent {
    AnswerScreen screen = AnswerScreen::Single;
    std::string player; // the name of who answered, as stored
    QuestionMode mode = QuestionMode::Choice;
    int level = 0;
    // The question form of the generator's catalogue; -1 for a memorize string, and on a
    // multiplayer client, which gets the host's question as text and never draws it.
    int form = -1;
    std::vector<int> operands; // the numbers the form drew, in the order drawn (empty where form is -1)
    std::string question;      // the question as shown (rich text of the generator)
    std::string expected;      // the right answer as the player would give it
    std::string given;         // what the player gave
    bool correct = false;
    int64_t milliseconds = 0; // from the question being shown to the answer
    bool practice = false;    // a run that keeps no best and reports no total
};

class AnswerEvents {
public:
    using Listener = std::function<void(const AnswerEvent&)>;
    // Returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    static void Publish(const AnswerEvent& event);
    static void Reset(); // tests: drops every listener
};

} // namespace kalova

#pragma once
// The question now open on this device, for the driver's `answer`: the play
// screens point it at their generator while a question can be answered. The
// host of a network match also points `hosted` at its question while anyone
// may still answer it, for the driver's `host-answer`.
namespace kalova {

class QuestionGenerator;

struct OpenQuestion {
    static const QuestionGenerator* current;
    static const QuestionGenerator* hosted;
};

} // namespace kalova

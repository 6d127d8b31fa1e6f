#pragma once
// The question now open on this device, for the driver's `answer`: the play
// screens point it at their generator while a question can be answered.
namespace kalova {

class QuestionGenerator;

struct OpenQuestion {
    static const QuestionGenerator* current;
};

} // namespace kalova

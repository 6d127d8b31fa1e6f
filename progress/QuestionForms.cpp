/*
 * Maps a form number to its operation, level, time target and text keys. The target is worked out
 * from the level, and the level from the form ranges that QuestionGenerator gives.
 */
#include "progress/QuestionForms.h"
#include "questions/QuestionGenerator.h"

#include <array>

namespace kalova {
namespace {

// In form order; mixed forms join two operations or more in one expression.
constexpr std::array<Operation, kFormCount> kOperations{
    Operation::Addition, Operation::Subtraction,    Operation::Multiplication, Operation::Powers,
    Operation::Division, Operation::Addition,       Operation::Addition,       Operation::Mixed,
    Operation::Addition, Operation::Subtraction,    Operation::Addition,       Operation::Mixed,
    Operation::Mixed,    Operation::Powers,         Operation::Addition,       Operation::Mixed,
    Operation::Powers,   Operation::Mixed,          Operation::Mixed,          Operation::Addition,
    Operation::Mixed,    Operation::Mixed,          Operation::Multiplication, Operation::Division,
    Operation::Mixed,    Operation::Multiplication, Operation::Mixed,          Operation::Mixed,
    Operation::Mixed,
};

} // namespace

Operation OperationOfForm(int form) {
    // The bounds check keeps kNoForm, and a number past the table, from being used as an index.
    return form >= 0 && form < kFormCount ? kOperations[size_t(form)] : Operation::Memory;
}

int LevelOfForm(int form) {
    // Searches from the top level down and stops at the first whose lowest form is not above this
    // one, so the first forms must rise with the level.
    for (int level = kLevelCount - 1; level > 0; --level)
        if (form >= QuestionGenerator::FormsOfLevel(level).first) return level;
    return 0;
}

// Level 0 gives 3000 ms, level 9 gives 12000 ms.
int TimeTargetMs(int form) { return 3000 + 1000 * LevelOfForm(form); }

std::string FormNameKey(int form) { return "form_" + std::to_string(form); }

std::string OperationNameKey(Operation operation) {
    static const char* const keys[kOperationCount] = {
        "operation_addition", "operation_subtraction", "operation_multiplication", "operation_division",
        "operation_powers",   "operation_mixed",       "operation_memory"};
    // The keys must stay in the enum's order.
    return keys[int(operation)];
}

} // namespace kalova

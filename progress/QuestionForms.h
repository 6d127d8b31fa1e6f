#pragma once
// What the progress screens know about each of the 29 question forms: the
// operation it practises, the level that brings it, and its name in words.
#include <string>

namespace kalova {

enum class Operation { Addition, Subtraction, Multiplication, Division, Powers, Mixed, Memory };

constexpr int kFormCount = 29;
constexpr int kLevelCount = 10;
constexpr int kOperationCount = 7;

// A memorize string has no form; its answers count under Operation::Memory.
constexpr int kNoForm = -1;

Operation OperationOfForm(int form);
// The level (0 to 9) whose questions are drawn from this form.
int LevelOfForm(int form);

// How quickly a right answer of this form counts as fluent: a second more
// for each level, from three seconds at the first.
int TimeTargetMs(int form);

// Text keys: "form_0" … "form_28", and "operation_addition" … "operation_memory".
std::string FormNameKey(int form);
std::string OperationNameKey(Operation operation);

} // namespace kalova

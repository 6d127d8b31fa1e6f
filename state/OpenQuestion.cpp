/*
 * Defines two shared question pointers, both null until something sets them.
 */
#include "state/OpenQuestion.h"

namespace kalova {
const QuestionGenerator* OpenQuestion::current = nullptr;
const QuestionGenerator* OpenQuestion::hosted = nullptr;
}

#pragma once
// What is read aloud, in words a speech synthesiser says right in either
// language: the question as the generator writes it ("12x3" is "twelve times
// three", "<sprite=4>" the number of dots it shows), the options of its mode,
// and the verdict of an answer.
#include <string>
#include "questions/QuestionGenerator.h"
#include "questions/QuestionMode.h"

namespace kalova::speech {

// An expression or statement as shown: numbers, + - x : = ² ³, inline dot pictures and " ... ".
std::string ExpressionWords(const std::string& shown, const std::string& language);

// The question now open and the options its mode offers: "A: twelve, B: fifteen …",
// "True or False?", "Bigger, Equal or Smaller?"; a memorize string digit by digit.
std::string QuestionWords(QuestionMode mode, const QuestionGenerator& question, const std::string& language);

// "Correct!" or "Incorrect!", after the player's name when one is given (a match).
std::string VerdictWords(bool correct, const std::string& player, const std::string& language);

} // namespace kalova::speech

#pragma once
// Whole numbers as they are said aloud, in English ("one hundred twenty-three")
// and Indonesian ("seratus dua puluh tiga"), for the speech of questions.
#include <string>

namespace kalova::speech {

// `language` is a code of the language controller ("en", "id"); any other code reads as English.
std::string NumberWords(int number, const std::string& language);

} // namespace kalova::speech

#pragma once
// The words of the driver's lines: blanks separate them; a word that is
// empty or holds blanks, quotes or line breaks is written in double quotes
// with the escapes \" \\ and \n.
#include <string>
#include <vector>

namespace kalova {

// False when a quote is left open or an escape is unknown.
bool SplitDriverLine(const std::string& line, std::vector<std::string>& words);
std::string QuoteDriverWord(const std::string& word);

} // namespace kalova

#pragma once
// Reads a question the way a player does: the operands, the operators and
// the value of the shown expression. Used to check the generator against
// arithmetic rather than against its own code.
#include <string>
#include <vector>

namespace kalova::test {

struct ShownExpression {
    bool readable = false;           // false: a character that no question shows, or a malformed number
    std::string shape;               // operands as N (digits) or S (inline image), the rest as shown
    std::vector<long long> operands; // in reading order; an image counts as its number
    long long value = 0;             // "x" and ":" before "+" and "-", left to right within a rank
    bool divisionsWhole = true;      // every ":" divides without remainder (and never by 0)
};

ShownExpression ReadExpression(const std::string& text);

} // namespace kalova::test

/*
 * Scans a question once from left to right, spelling its shape and collecting operands and
 * operators, and then works out the value in a second pass. Raw operands and the values used for
 * arithmetic are kept apart, because a power changes only the value. An early return leaves
 * readable false while shape and operands may be partly filled, so callers must check readable
 * before they use the rest.
 */
#include "ShownExpression.h"

#include <cctype>
#include <string_view>

namespace kalova::test {

namespace {

// Compared as whole strings, since each sign takes two bytes in UTF-8.
constexpr std::string_view kSquare = "\u00B2";
constexpr std::string_view kCube = "\u00B3";
constexpr std::string_view kSpriteOpen = "<sprite=";

bool ReadNumber(std::string_view text, std::size_t& pos, long long& number) {
    const std::size_t start = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    const std::size_t length = pos - start;
    // Decimal text of a number: no empty run, no leading zero, and short enough to hold.
    if (length == 0 || length > 12 || (length > 1 && text[start] == '0')) return false;
    number = std::stoll(std::string(text.substr(start, length)));
    return true;
}

} // namespace

ShownExpression ReadExpression(const std::string& text) {
    ShownExpression result;
    std::vector<long long> values; // operands after their powers
    std::vector<char> operators;
    std::string_view rest(text);
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const std::string_view here = rest.substr(pos);
        long long number = 0;
        if (std::isdigit(static_cast<unsigned char>(here[0]))) {
            if (!ReadNumber(rest, pos, number)) return result;
            result.shape += 'N';
            result.operands.push_back(number);
            values.push_back(number);
        } else if (here.starts_with(kSpriteOpen)) {
            pos += kSpriteOpen.size();
            if (!ReadNumber(rest, pos, number) || pos >= rest.size() || rest[pos] != '>') return result;
            ++pos;
            result.shape += 'S';
            result.operands.push_back(number);
            values.push_back(number);
        } else if (here.starts_with(kSquare) || here.starts_with(kCube)) {
            if (values.empty()) return result;
            const bool square = here.starts_with(kSquare);
            // A power binds to the operand just before it: for 3 squared the operand stays 3 and
            // the value becomes 9.
            values.back() = square ? values.back() * values.back() : values.back() * values.back() * values.back();
            result.shape += square ? kSquare : kCube;
            pos += (square ? kSquare : kCube).size();
        } else if (here[0] == '+' || here[0] == '-' || here[0] == 'x' || here[0] == ':') {
            operators.push_back(here[0]);
            result.shape += here[0];
            ++pos;
        } else if (here[0] == ' ') {
            result.shape += ' ';
            ++pos;
        } else {
            return result;
        }
    }
    // Texts such as -5 or 7+, with one operator to one value, are refused here.
    if (values.empty() || operators.size() + 1 != values.size()) return result;

    long long sum = 0;
    // term gathers products and quotients until a + or - moves it into sum under termSign. For
    // 450-120+130x200, sum goes to 450 and then 330, while term ends as 26000, giving 26330.
    long long term = values[0];
    char termSign = '+';
    for (std::size_t i = 0; i < operators.size(); ++i) {
        const long long next = values[i + 1];
        switch (operators[i]) {
        case 'x': term *= next; break;
        case ':':
            if (next == 0 || term % next != 0) {
                // A remainder is only flagged and the division goes on truncated (7:2 gives 3); a
                // zero divisor ends the reading with readable still false.
                result.divisionsWhole = false;
                if (next == 0) return result;
            }
            term /= next;
            break;
        default:
            sum += termSign == '+' ? term : -term;
            termSign = operators[i];
            term = next;
            break;
        }
    }
    sum += termSign == '+' ? term : -term;
    result.value = sum;
    result.readable = true;
    return result;
}

} // namespace kalova::test

#include "locale/NumberFormat.h"

namespace kalova {

std::string FormatGrouped(long long value) {
    if (value == 0) return {};
    // Negate in unsigned arithmetic so that the smallest long long has a magnitude too.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) text += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string FormatGroupedOrZero(long long value) { return value <= 0 ? std::string("0") : FormatGrouped(value); }

} // namespace kalova

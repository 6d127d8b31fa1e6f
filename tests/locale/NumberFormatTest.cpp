// Counts as the screens print them: grouped by thousands, nothing for 0.
#include "locale/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace kalova {
namespace {

// Checks one table of values against both formatters, which differ only at zero and below:
// FormatGrouped gives an empty text for 0 and keeps the minus sign, while FormatGroupedOrZero
// gives "0" for both.
struct FormatCase {
    long long value;
    std::string grouped;
    std::string orZero;
};

TEST(NumberFormat, GroupsDigitsByThousands) {
    const std::vector<FormatCase> cases{
        {0, "", "0"},
        {1, "1", "1"},
        {999, "999", "999"},
        {1000, "1,000", "1,000"},
        {1234, "1,234", "1,234"},
        {87412, "87,412", "87,412"},
        {100000, "100,000", "100,000"},
        {999999, "999,999", "999,999"},
        {1000000, "1,000,000", "1,000,000"},
        {12345678, "12,345,678", "12,345,678"},
        {2147483647, "2,147,483,647", "2,147,483,647"},
        {-1, "-1", "0"},
        {-1234, "-1,234", "0"},
        {-100000, "-100,000", "0"},
        {LLONG_MAX, "9,223,372,036,854,775,807", "9,223,372,036,854,775,807"},
        {LLONG_MIN, "-9,223,372,036,854,775,808", "0"},
    };
    // The range ends are included because LLONG_MIN has no positive counterpart in long long, so
    // simply negating it would overflow. -100000 checks that no comma follows the sign.
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatGrouped(c.value), c.grouped) << c.value;
        EXPECT_EQ(FormatGroupedOrZero(c.value), c.orZero) << c.value;
    }
}

} // namespace
} // namespace kalova

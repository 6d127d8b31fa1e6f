// Names a device sends for its players: free among the names it sees, and
// never longer than the 32 bytes a name may travel in, suffix included.
#include "multi/lobby/LobbyNames.h"
#include <gtest/gtest.h>
#include <set>
#include "net/Wire.h"

namespace kalova {
namespace {

TEST(LobbyNames, TheFirstFreeOfTheNameAndItsNumberedForms) {
    struct Case {
        std::string base;
        std::set<std::string> taken;
        std::string expected;
    };
    const std::string a32(32, 'A'), a31(31, 'A'), a30(30, 'A');
    std::string e16, e15; // "é" is two bytes
    for (int i = 0; i < 16; ++i) e16 += "\xC3\xA9";
    for (int i = 0; i < 15; ++i) e15 += "\xC3\xA9";
    const Case cases[] = {
        {"Ann", {}, "Ann"},
        {"Ann", {"Ann"}, "Ann1"},
        {"Ann", {"Ann", "Ann1"}, "Ann2"},
        {"Ann", {"Ann1"}, "Ann"},
        {"Ann2", {"Ann2"}, "Ann21"},
        {a32 + "BBB", {}, a32},
        {a32, {a32}, a31 + "1"},
        {a32,
         {a32, a31 + "1", a31 + "2", a31 + "3", a31 + "4", a31 + "5", a31 + "6", a31 + "7", a31 + "8", a31 + "9"},
         a30 + "10"},
        {e16, {e16}, e15 + "1"},
        {"An\xFFn", {}, "Player"},
        {std::string("Ann\0x", 5), {}, "Annx"},
    };
    for (const Case& c : cases) {
        std::string name = UniqueName(c.base, [&](const std::string& n) { return c.taken.count(n) > 0; });
        EXPECT_EQ(name, c.expected) << c.base;
        EXPECT_TRUE(net::FitsTextKind(name, net::TextKind::Name)) << name;
    }
}

} // namespace
} // namespace kalova

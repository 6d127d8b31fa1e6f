// The host's kept match: what it writes reads back the same, and a state that
// is damaged, cut short, of another version or past the rejoin window is refused.
#include "multi/link/KeptMatch.h"
#include <gtest/gtest.h>

namespace kalova {
namespace {

// The test's own clock, handed to Decode as an argument, so the rows about time never depend on
// when the test runs.
constexpr int64_t kNow = 1'800'000'000;

// A match kept 30 seconds before kNow that Decode accepts. The trailing spaces in "Budi  " check
// that a name survives unaltered, and the 3 points stay below the win score of 5.
KeptMatch Sample() {
    KeptMatch m;
    m.keptAt = kNow - 30;
    m.mode = 1;
    m.level = 2;
    m.winScore = 5;
    m.maxPlayers = 8;
    m.questionNo = 7;
    m.players = {{"0123456789abcdef", "Ann Lee", 0, 0, 3}, {"fedcba9876543210", "Budi  ", 3, 6, 0}};
    return m;
}

TEST(KeptMatchTest, WhatIsKeptReadsBackWithinTheWindow) {
    KeptMatch m = Sample();
    EXPECT_EQ(KeptMatch::Decode(m.Encode(), kNow), m);
    // The last second of the window still counts; the table below refuses the same text one second
    // later.
    EXPECT_EQ(KeptMatch::Decode(m.Encode(), m.keptAt + KeptMatch::kLifetimeSeconds), m);
}

TEST(KeptMatchTest, DamagedStaleOrForeignStateIsRefused) {
    const std::string good = Sample().Encode();
    // Changes the first occurrence only. If the wanted piece is not in the text, find gives npos
    // and std::string::replace throws, so a changed format fails the test instead of quietly
    // testing undamaged text.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* why;
        std::string text;
        // Each row brings its own clock, so undamaged text can be refused for time alone: kNow -
        // 60 is 30 seconds before the sample was kept.
        int64_t now;
    } cases[] = {
        {"empty", "", kNow},
        {"past the window", good, kNow - 30 + KeptMatch::kLifetimeSeconds + 1},
        {"from the future", good, kNow - 60},
        {"another version", replace("kalova-match 1", "kalova-match 2"), kNow},
        {"cut short", good.substr(0, good.size() - 4), kNow},
        {"cut in a player", good.substr(0, good.find("Budi")), kNow},
        {"text after the end", good + "player x\n", kNow},
        {"letters for a number", replace("question 7", "question seven"), kNow},
        {"a number and more", replace("question 7", "question 7 8"), kNow},
        {"overflowing number", replace("at ", "at 99999999999999999999"), kNow},
        {"unknown mode", replace("settings 1", "settings 99"), kNow},
        {"unknown level", replace("settings 1 2", "settings 1 12"), kNow},
        {"lobby too large", replace(" 5 8\n", " 5 41\n"), kNow},
        {"points at the win score", replace(" 0 0 3 ", " 0 0 5 "), kNow},
        {"negative points", replace(" 0 0 3 ", " 0 0 -1 "), kNow},
        {"colour out of range", replace(" 0 0 3 ", " 6 0 3 "), kNow},
        {"a token that is not hex", replace("0123456789abcdef", "0123456789abcdeg"), kNow},
        {"the same device twice", replace("fedcba9876543210", "0123456789abcdef"), kNow},
        {"the same slot twice", replace(" 3 6 0 ", " 3 0 0 "), kNow},
        {"no name", replace("Ann Lee", ""), kNow},
        {"a control character in a name", replace("Ann Lee", "Ann\tLee"), kNow},
        {"lines swapped",
         replace("at " + std::to_string(kNow - 30) + "\nsettings 1 2 5 8",
                 "settings 1 2 5 8\nat " + std::to_string(kNow - 30)),
         kNow},
        {"binary garbage", std::string("\x00\xff\x13kalova", 9), kNow},
    };
    // One fault refuses the whole state; no partly read match comes back.
    for (const auto& c : cases) EXPECT_EQ(KeptMatch::Decode(c.text, c.now), std::nullopt) << c.why;
}

// The text is what Encode itself wrote, so the refusal comes from the empty player list and not
// from damage.
TEST(KeptMatchTest, NoPlayersIsNoMatch) {
    KeptMatch m = Sample();
    m.players.clear();
    EXPECT_EQ(KeptMatch::Decode(m.Encode(), kNow), std::nullopt);
}

} // namespace
} // namespace kalova

#pragma once
// Runs of the game beside a profile, as the profile tests need them.
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include "tests/e2e/progress/RunProgram.h"

namespace kalova::testing {

// How many answers `kalova --export-progress` finds in the profile.
inline int ExportedAnswers(const std::string& prefs) {
    const std::string csv = prefs + ".csv";
    EXPECT_EQ(RunProgram({KALOVA_BINARY, "--prefs", prefs, "--export-progress", csv}), 0);
    std::ifstream in(csv);
    int rows = -1; // the header
    for (std::string line; std::getline(in, line);) ++rows;
    return rows;
}

} // namespace kalova::testing

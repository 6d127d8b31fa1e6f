#pragma once
// Screen tests: the game's real scenes built in-process and headless, driven
// by the same commands as the driver (tap, key, advance, text…), with a
// fresh in-memory preference store, a fixed seed and a set wall clock.
#include <gtest/gtest.h>
#include <string>
#include "app/Driver.h"

namespace kalova::testing {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads a scene as the game does at start.
    void Load(const std::string& scene);
    // One driver command; returns its answer line.
    std::string Do(const std::string& command);
    // The VALUE of an "ok VALUE" answer (unquoted); fails the test otherwise.
    std::string Value(const std::string& command);
    void Ok(const std::string& command) { EXPECT_EQ(Do(command), "ok") << command; }
    // The right option of the question open now (the driver's `answer`), -1 when none is open.
    int RightOption();

    Driver driver{nullptr, false};

private:
    int refusedWritesBefore = 0;
};

} // namespace kalova::testing

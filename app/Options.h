#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace kalova {

struct Options {
    bool driver = false;
    bool headless = false;
    bool live = false;
    std::string prefsPath;
    std::optional<uint32_t> seed;
    std::optional<std::string> now; // "YYYY-MM-DD HH:MM:SS"
    bool help = false;
    // Write the answer log as CSV, or the progress report as HTML, and exit.
    std::string exportProgressPath;
    std::string exportReportPath;
    std::optional<std::string> reportLanguage; // "en" or "id"; the saved language when absent
};

// Fills `out` (and the launch settings of the game); false with a message for the player on a bad option.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* UsageText();

} // namespace kalova

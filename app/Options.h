#pragma once
// The command line of the game: one table of options (name, value, what it
// does, its default and how it is read) makes both the parser and the help.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kalova {

struct Options {
    bool driver = false;
    bool headless = false;
    bool live = false;
    bool verbose = false; // the debug log on standard error
    std::string prefsPath;
    std::optional<uint32_t> seed;
    std::optional<std::string> now; // "YYYY-MM-DD HH:MM:SS"
    bool help = false;
    bool version = false;
    // Write the answer log as CSV, or the progress report as HTML, and exit.
    std::string exportProgressPath;
    std::string exportReportPath;
    std::optional<std::string> reportLanguage; // "en" or "id"; the saved language when absent
    std::string backupPath;                    // write one consistent copy of the profile there and exit
};

struct OptionSpec {
    const char* name;  // "--seed"
    const char* value; // what follows it in the help ("N"); nullptr for a switch
    const char* help;  // one line: what it does
    // The default as the help shows it, read from where the default is declared.
    std::string (*shownDefault)();
    // Takes the value ("" for a switch); false with a message for the player.
    bool (*apply)(const std::string& value, Options& out, std::string& error);
};

// Every option the game takes, in the order the help lists them.
std::span<const OptionSpec> OptionTable();

// Fills `out` (and the launch settings of the game); false with a message for the player on a bad option.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
// The short synopsis shown under an error.
const std::string& UsageText();
// The synopsis and every option with what it does and its default (--help).
const std::string& HelpText();
// "kalova VERSION" (--version).
const std::string& VersionText();

} // namespace kalova

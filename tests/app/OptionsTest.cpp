// The command line as a player or a script types it: what each option sets,
// what a bad one says, and the help that lists them all.
#include "app/Options.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "state/LaunchSettings.h"

using kalova::LaunchSettings;
using kalova::Options;

namespace {

// What one call of ParseOptions gave back. The address, port and ads options are not in here,
// because they go to LaunchSettings::Current().
struct Parsed {
    bool ok = false;
    Options options;
    std::string error;
};

// Runs the parser on words as main would get them, with the program name in front. The words are
// taken by value because argv needs writable text that lives until the parser returns.
Parsed Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "kalova");
    std::vector<char*> argv;
    // The pointers are collected only after the program name is inserted, since the insert moves
    // the strings and would leave earlier pointers stale.
    for (std::string& w : words) argv.push_back(w.data());
    Parsed p;
    p.ok = kalova::ParseOptions(int(argv.size()), argv.data(), p.options, p.error);
    return p;
}

TEST(Options, EveryOptionSetsWhatItSays) {
    // All the options stand in one line, so this also shows that each takes just its own value and
    // leaves the next option to be read.
    Parsed p = Parse({"--driver",
                      "--live",
                      "--headless",
                      "--prefs",
                      "/tmp/p.db",
                      "--seed",
                      "4294967295",
                      "--now",
                      "2026-12-23 10:00:00",
                      "--address",
                      "127.0.0.2",
                      "--port",
                      "7778",
                      "--discovery-port",
                      "1",
                      "--discovery-address",
                      "127.255.255.255",
                      "--ads",
                      "offline",
                      "--export-report",
                      "r.html",
                      "--lang",
                      "id",
                      "--export-progress",
                      "a.csv"});
    ASSERT_TRUE(p.ok) << p.error;
    // --live is accepted here because --driver is present; alone it is refused, as the table of
    // bad options shows.
    EXPECT_TRUE(p.options.driver && p.options.live && p.options.headless);
    EXPECT_EQ(p.options.prefsPath, "/tmp/p.db");
    // This is 2^32 - 1, the top of the accepted range; the next number up is among the refused
    // ones below.
    EXPECT_EQ(p.options.seed, 4294967295u);
    EXPECT_EQ(p.options.now, "2026-12-23 10:00:00");
    EXPECT_EQ(p.options.exportReportPath, "r.html");
    EXPECT_EQ(p.options.exportProgressPath, "a.csv");
    EXPECT_EQ(p.options.reportLanguage, "id");
    // Five of the options land in these shared settings instead of in p.options. They are checked
    // before Parse is called again, as each call works on the same settings.
    const LaunchSettings& launch = LaunchSettings::Current();
    EXPECT_EQ(launch.ownAddress, "127.0.0.2");
    EXPECT_EQ(launch.port, 7778);
    EXPECT_EQ(launch.discoveryPort, 1);
    EXPECT_EQ(launch.discoveryAddress, "127.255.255.255");
    EXPECT_TRUE(launch.adsOffline);
    EXPECT_TRUE(Parse({"-h"}).options.help);
    EXPECT_TRUE(Parse({"--version"}).options.version);
}

TEST(Options, ABadOptionSaysWhatIsWrong) {
    // Numeric rows sit just outside the range: 4294967296 and 65536 are one above the top, -1 and
    // 0 one below the bottom. "77x" must be refused whole and not read as 77. "localhost" is a
    // name and "::1" an IPv6 address, so neither passes as IPv4.
    const struct {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--port", "0"}, "--port needs a port number from 1 to 65535"},
        {{"--discovery-port", "65536"}, "--discovery-port needs a port number from 1 to 65535"},
        {{"--port", "77x"}, "--port needs a port number from 1 to 65535"},
        {{"--address", "localhost"}, "--address needs an IPv4 address such as 127.0.0.2"},
        {{"--discovery-address", "::1"}, "--discovery-address needs an IPv4 address such as 127.0.0.2"},
        {{"--now", "2026-13-01 00:00:00"}, "--now needs a time as \"YYYY-MM-DD HH:MM:SS\""},
        {{"--ads", "online"}, "--ads is local or offline"},
        {{"--lang", "fr"}, "--lang is en or id"},
        {{"--live"}, "--live works with --driver"},
    };
    for (const auto& c : cases) {
        // Parse works on its own copy of the words, so the table row stays as written and words[0]
        // is still the option in the message below.
        Parsed p = Parse(c.words);
        EXPECT_FALSE(p.ok) << c.words[0];
        EXPECT_EQ(p.error, c.error);
    }
    // A refused value leaves the setting at its default.
    EXPECT_EQ(LaunchSettings::Current().port, LaunchSettings{}.port);
}

TEST(Options, TheHelpListsEveryOptionWithWhatItDoesAndItsDefault) {
    const std::string& help = kalova::HelpText();
    // Walking the parser's own table means that an option added there without a help line fails
    // here.
    for (const kalova::OptionSpec& spec : kalova::OptionTable()) {
        // The line break and two spaces tie the match to the start of a help line, so a mention
        // inside another option's text does not count. An option without a value has a null there,
        // which must not be made into a string.
        std::string head = std::string("\n  ") + spec.name + (spec.value ? std::string(" ") + spec.value : "");
        size_t at = help.find(head);
        ASSERT_NE(at, std::string::npos) << spec.name;
        // The match begins on a line break itself, so the search for the end starts one further
        // on; from `at` it would find that same break and leave an empty line to search.
        size_t end = help.find('\n', at + 1);
        EXPECT_NE(help.substr(at, end - at).find(spec.help), std::string::npos) << spec.name;
        // An empty help text would be found in any line, so the check above needs this one beside
        // it.
        EXPECT_GT(std::string(spec.help).size(), 10u) << spec.name << " says what it does";
    }
    // The defaults shown are the ones in force.
    EXPECT_NE(help.find("default: " + std::to_string(LaunchSettings{}.port) + "\n"), std::string::npos);
    // The line break after the number makes it match whole: without it, 777 would also be found in
    // "default: 7778".
    EXPECT_NE(help.find("default: " + std::to_string(LaunchSettings{}.discoveryPort) + "\n"), std::string::npos);
    // With a start position of 0, rfind can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(kalova::VersionText().rfind("kalova ", 0), 0u);
}

} // namespace

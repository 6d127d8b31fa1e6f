/*
 * Reads the command line against one table, kOptions, whose rows hold an option's name, the form
 * of its value, its help, its shown default and the function that applies it. ParseOptions finds
 * the row for each argument and calls that function, which fills the caller's Options or, for the
 * network and ad settings, writes straight to the shared LaunchSettings::Current(). The list in
 * the help text is built from the same rows, so the two cannot drift apart. A failure comes back
 * as false with its message in error.
 */
#include "app/Options.h"
#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <charconv>
#include "engine/SqlitePreferenceStore.h"
#include "engine/WallClock.h"
#include "state/LaunchSettings.h"

namespace kalova {
namespace {

// The whole text has to be one decimal number: from_chars takes no leading blank or plus sign, and
// leftovers as in "80x" fail, as does a number too large for long long. out changes only on
// success. min and max have to lie within T's range, since the cast itself checks nothing.
template <typename T>
bool ParseNumber(const std::string& text, T& out, long long min, long long max) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = T(v);
    return true;
}

bool IsIPv4(const std::string& text) {
    // inet_pton wants all four decimal parts, so a short form such as 127.1 is refused, and so are
    // host names.
    in_addr a{};
    return inet_pton(AF_INET, text.c_str(), &a) == 1;
}

// Sets the message and gives false in one expression, so a check can end in return Fail(...) or
// put it after ||.
bool Fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}

bool Port(const char* name, const std::string& v, uint16_t& out, std::string& error) {
    // Fail runs only if the number was refused. 0 and 65536 are both out of range, and out then
    // keeps its former value.
    return ParseNumber(v, out, 1, 65535) || Fail(error, std::string(name) + " needs a port number from 1 to 65535");
}

bool Address(const char* name, const std::string& v, std::string& out, std::string& error) {
    if (!IsIPv4(v)) return Fail(error, std::string(name) + " needs an IPv4 address such as 127.0.0.2");
    out = v;
    return true;
}

// Defaults are functions and not plain strings because some, such as the profile path, are worked
// out when the help is built. The empty text of None makes HelpText leave the default line out.
std::string Off() { return "off"; }
std::string None() { return ""; }
// A separate, untouched copy: the help shows the built-in defaults even if an earlier option on
// the same command line has already changed LaunchSettings::Current().
const LaunchSettings kLaunchDefaults{};

// A row whose second member is nullptr takes no value, and its function returns the true it has
// just assigned. The order of the rows is the order in the help text.
const std::array kOptions = {
    OptionSpec{"--help", nullptr, "print this help and exit", None,
               [](const std::string&, Options& o, std::string&) { return o.help = true; }},
    OptionSpec{"--version", nullptr, "print the version and exit", None,
               [](const std::string&, Options& o, std::string&) { return o.version = true; }},
    OptionSpec{"--driver", nullptr, "read commands from standard input, one answer line each (docs/driver.md)", Off,
               [](const std::string&, Options& o, std::string&) { return o.driver = true; }},
    OptionSpec{"--headless", nullptr, "no window; frames are drawn offscreen only when a screenshot is asked", Off,
               [](const std::string&, Options& o, std::string&) { return o.headless = true; }},
    OptionSpec{"--live", nullptr, "with --driver: the game runs in real time between commands, as for a player",
               [] { return std::string("off (the game stands still between commands)"); },
               [](const std::string&, Options& o, std::string&) { return o.live = true; }},
    OptionSpec{"--verbose", nullptr, "print the debug log on standard error, not only problems",
               [] { return std::string("off (nothing is printed when nothing is wrong)"); },
               [](const std::string&, Options& o, std::string&) { return o.verbose = true; }},
    OptionSpec{"--prefs", "PATH", "the profile file (saved data) to use",
               [] {
                   // An empty path means that no default could be worked out, so the general form
                   // is shown instead.
                   std::string path = engine::DefaultPreferencePath();
                   return path.empty() ? std::string("$XDG_DATA_HOME/kalova/prefs.db") : path;
               },
               [](const std::string& v, Options& o, std::string&) {
                   o.prefsPath = v;
                   return true;
               }},
    OptionSpec{"--seed", "N", "seeds the shared random generator at start (0 to 4294967295)",
               [] { return std::string("a fresh one every run"); },
               [](const std::string& v, Options& o, std::string& error) {
                   uint32_t seed = 0;
                   if (!ParseNumber(v, seed, 0, 0xFFFFFFFFLL))
                       return Fail(error, "--seed needs a whole number from 0 to 4294967295");
                   o.seed = seed;
                   return true;
               }},
    OptionSpec{"--now", "\"YYYY-MM-DD HH:MM:SS\"", "the local wall-clock time at start",
               [] { return std::string("the real time"); },
               [](const std::string& v, Options& o, std::string& error) {
                   // Parsed only to refuse a bad time at once; what is kept is the text itself.
                   engine::LocalSeconds t;
                   if (!engine::WallClock::Parse(v, t))
                       return Fail(error, "--now needs a time as \"YYYY-MM-DD HH:MM:SS\"");
                   o.now = v;
                   return true;
               }},
    OptionSpec{"--address", "A",
               "this device's own address: what a host shows, binds its server to and broadcasts from",
               [] { return std::string("the first IPv4 address of the host name"); },
               [](const std::string& v, Options&, std::string& error) {
                   return Address("--address", v, LaunchSettings::Current().ownAddress, error);
               }},
    OptionSpec{"--port", "N", "the game's network port, hosted on and joined",
               [] { return std::to_string(kLaunchDefaults.port); },
               [](const std::string& v, Options&, std::string& error) {
                   return Port("--port", v, LaunchSettings::Current().port, error);
               }},
    OptionSpec{"--discovery-port", "N", "the discovery broadcast port",
               [] { return std::to_string(kLaunchDefaults.discoveryPort); },
               [](const std::string& v, Options&, std::string& error) {
                   return Port("--discovery-port", v, LaunchSettings::Current().discoveryPort, error);
               }},
    OptionSpec{"--discovery-address", "A", "where discovery broadcasts are sent",
               [] { return std::string("255.255.255.255 and every interface's broadcast address"); },
               [](const std::string& v, Options&, std::string& error) {
                   return Address("--discovery-address", v, LaunchSettings::Current().discoveryAddress, error);
               }},
    OptionSpec{"--ads", "local|offline", "rewarded video: the built-in provider, or one that never loads",
               [] { return std::string(kLaunchDefaults.adsOffline ? "offline" : "local"); },
               [](const std::string& v, Options&, std::string& error) {
                   // Both words are checked first, since the comparison below would take a
                   // misspelt "offline" for local.
                   if (v != "local" && v != "offline") return Fail(error, "--ads is local or offline");
                   LaunchSettings::Current().adsOffline = v == "offline";
                   return true;
               }},
    OptionSpec{"--export-progress", "PATH.csv", "write every recorded answer of the profile as CSV and exit", None,
               [](const std::string& v, Options& o, std::string&) {
                   o.exportProgressPath = v;
                   return true;
               }},
    OptionSpec{"--export-report", "PATH.html", "write the profile's progress report as HTML and exit", None,
               [](const std::string& v, Options& o, std::string&) {
                   o.exportReportPath = v;
                   return true;
               }},
    OptionSpec{"--backup", "PATH", "write one consistent copy of the profile to PATH (each other player's beside it), safe while the game plays, and exit",
               None,
               [](const std::string& v, Options& o, std::string&) {
                   o.backupPath = v;
                   return true;
               }},
    OptionSpec{"--lang", "en|id", "with --export-report: the report's language",
               [] { return std::string("the language chosen in the game"); },
               [](const std::string& v, Options& o, std::string& error) {
                   if (v != "en" && v != "id") return Fail(error, "--lang is en or id");
                   // Stays unset when the option is not given, which is how RunExports knows to
                   // use the game's own language.
                   o.reportLanguage = v;
                   return true;
               }},
};

const OptionSpec* Find(const std::string& name) {
    // -h is turned into --help here, so it needs no row of its own. Names are compared whole:
    // "--port=9000" matches no row, and a value has to be the argument after the name.
    const std::string wanted = name == "-h" ? "--help" : name;
    for (const OptionSpec& spec : kOptions)
        if (wanted == spec.name) return &spec;
    return nullptr;
}

std::string Synopsis() {
    // These lines are written by hand and not taken from kOptions, so a new form of call has to be
    // added here as well.
    return "usage: kalova [OPTION...]\n"
           "       kalova [--prefs PATH] --export-progress PATH.csv\n"
           "       kalova [--prefs PATH] --export-report PATH.html [--lang en|id]\n"
           "       kalova [--prefs PATH] --backup PATH\n";
}

} // namespace

std::span<const OptionSpec> OptionTable() { return kOptions; }

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    // Starts at 1 because argv[0] is the program's name. Options are applied as they are read, so
    // the last of a repeated option wins, and those before a faulty one have already been applied
    // when false is returned.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const OptionSpec* spec = Find(arg);
        if (!spec) return Fail(error, "unknown option " + arg);
        std::string value;
        if (spec->value) {
            if (i + 1 >= argc) return Fail(error, arg + " needs a value");
            // Moving i on keeps the loop from reading the value as an option; the value is taken
            // as it is, even if it begins with a dash.
            value = argv[++i];
        }
        if (!spec->apply(value, out, error)) return false;
    }
    // Tested after the loop, so that --live and --driver may come in either order.
    if (out.live && !out.driver) return Fail(error, "--live works with --driver");
    return true;
}

const std::string& UsageText() {
    // Built at the first call and then kept, so the returned reference stays valid for later
    // callers.
    static const std::string text = Synopsis() + "Every option: kalova --help\n";
    return text;
}

const std::string& HelpText() {
    static const std::string text = [] {
        std::string out = Synopsis() + "\n";
        size_t width = 0;
        auto head = [](const OptionSpec& spec) {
            return std::string(spec.name) + (spec.value ? std::string(" ") + spec.value : std::string());
        };
        // Two passes are needed: the widest name with its value has to be known before the first
        // row can be padded.
        for (const OptionSpec& spec : kOptions) width = std::max(width, head(spec).size());
        // The 4 are two blanks before the name and at least two after it: if the widest head has
        // 20 characters, every help text begins after 24.
        const std::string indent(width + 4, ' ');
        for (const OptionSpec& spec : kOptions) {
            std::string line = "  " + head(spec);
            // This only pads and never cuts, since a line is at most width + 2 characters long at
            // this point.
            line.resize(indent.size(), ' ');
            out += line + spec.help + "\n";
            // The default goes on a line of its own under the help text, and a row with an empty
            // default gets none.
            if (std::string shown = spec.shownDefault(); !shown.empty()) out += indent + "default: " + shown + "\n";
        }
        return out;
    }();
    return text;
}

const std::string& VersionText() {
    static const std::string text = std::string("kalova ") + KALOVA_VERSION + "\n";
    return text;
}

} // namespace kalova

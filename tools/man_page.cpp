// Writes the manual page: the hand-written page with its OPTIONS section
// filled from the program's own option table, so the page lists every
// option the program takes, with the help's words and defaults.
//   kalova_man_page TEMPLATE OUT
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include "app/Options.h"

namespace {

// Text in roff: backslashes and hyphens taken literally, no line read as a request.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// One argument of a macro line: quoted, with its own quotes escaped.
std::string Argument(const std::string& text) {
    std::string out;
    for (char c : Roff(text)) out += c == '"' ? std::string("\\(dq") : std::string(1, c);
    return "\"" + out + "\"";
}

std::string OptionsSection() {
    std::string out;
    for (const kalova::OptionSpec& spec : kalova::OptionTable()) {
        if (spec.value)
            out += ".TP\n.BI " + Argument(std::string(spec.name) + " ") + " " + Argument(spec.value) + "\n";
        else
            out += ".TP\n.B " + Argument(spec.name) + "\n";
        out += Roff(spec.help) + ".\n";
        std::string shown = spec.shownDefault();
        if (!shown.empty()) out += "Default: " + Roff(shown) + ".\n";
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kalova_man_page TEMPLATE OUT\n");
        return 2;
    }
    // Defaults that depend on who builds (the profile's path) read as the rule, not the builder's home.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    std::ifstream in(argv[1]);
    std::stringstream page;
    page << in.rdbuf();
    std::string text = page.str();
    const std::string mark = ".\\\" Every option of the program, written here at build time.\n";
    size_t at = text.find(mark);
    if (!in || at == std::string::npos) {
        std::fprintf(stderr, "kalova_man_page: %s has no line for the options\n", argv[1]);
        return 1;
    }
    text.replace(at, mark.size(), OptionsSection());
    std::ofstream out(argv[2]);
    out << text;
    return out.good() ? 0 : 1;
}

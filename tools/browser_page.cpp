// Writes the C++ source that holds the page browsers play on: the files of
// assets/Web and the game's shapes, byte for byte, and texts.js with the
// English and Indonesian texts of every key the page's script asks for
// (each `T("key")` in it), taken from the game's own text table. A key the
// table does not have fails the build.
//
// Usage: kalova_browser_page OUT.cpp WEB_DIR SHAPES_DIR ICON.svg
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include "locale/TextTable.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// The game's rich text is for its own renderer: the page shows plain words.
std::string Plain(const std::string& rich) {
    return std::regex_replace(std::regex_replace(rich, std::regex("<br>"), " "), std::regex("<[^>]*>"), "");
}

std::string TextsScript(const std::string& script) {
    std::set<std::string> keys;
    std::regex call(R"re(T\("([A-Za-z0-9_]+)"\))re");
    for (auto it = std::sregex_iterator(script.begin(), script.end(), call); it != std::sregex_iterator(); ++it)
        keys.insert((*it)[1]);
    std::string out = "// Made at build time from the game's text table.\n\"use strict\";\nconst TEXTS = {";
    for (const char* language : {"en", "id"}) {
        out += std::string(language == std::string("en") ? "" : ",") + "\n  " + language + ": {";
        bool first = true;
        for (const std::string& key : keys) {
            const std::string& text = kalova::LookupText(language, key);
            if (text.empty()) throw std::runtime_error("the page asks for text \"" + key + "\", which the table lacks");
            out += std::string(first ? "" : ",") + "\n    " + key + ": " + JsonString(Plain(text));
            first = false;
        }
        out += "\n  }";
    }
    return out + "\n};\n";
}

std::string ContentType(const fs::path& path) {
    static const std::map<std::string, std::string> types{{".html", "text/html; charset=utf-8"},
                                                          {".css", "text/css; charset=utf-8"},
                                                          {".js", "text/javascript; charset=utf-8"},
                                                          {".svg", "image/svg+xml"}};
    auto found = types.find(path.extension().string());
    if (found == types.end()) throw std::runtime_error("no content type for " + path.string());
    return found->second;
}

void Entry(std::ostream& out, const std::string& url, const std::string& type, const std::string& body) {
    const std::string fence = "KALOVA_PAGE_FILE";
    if (body.find(")" + fence) != std::string::npos) throw std::runtime_error(url + " holds the literal's fence");
    out << "        {\"" << url << "\", {\"" << type << "\", R\"" << fence << "(" << body << ")" << fence << "\"}},\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: kalova_browser_page OUT.cpp WEB_DIR SHAPES_DIR ICON.svg\n";
        return 2;
    }
    try {
        std::ostringstream out;
        out << "// Made at build time by tools/browser_page.cpp: do not edit.\n"
               "#include \"multi/browser/BrowserPage.h\"\n\nnamespace kalova::browser {\n\n"
               "std::map<std::string, web::WebFile> PageFiles() {\n    return {\n";
        std::string script;
        for (const auto& entry : fs::directory_iterator(argv[2])) {
            if (!entry.is_regular_file()) continue;
            std::string name = entry.path().filename().string();
            std::string body = Read(entry.path());
            if (name == "kalova.js") script = body;
            Entry(out, name == "index.html" ? "/" : "/" + name, ContentType(entry.path()), body);
        }
        for (const auto& entry : fs::directory_iterator(argv[3]))
            if (entry.path().extension() == ".svg")
                Entry(out, "/shapes/" + entry.path().filename().string(), ContentType(entry.path()),
                      Read(entry.path()));
        Entry(out, "/icon.svg", ContentType(argv[4]), Read(argv[4]));
        Entry(out, "/texts.js", "text/javascript; charset=utf-8", TextsScript(script));
        out << "    };\n}\n\n} // namespace kalova::browser\n";
        // Written only when it changed, so a rebuild recompiles nothing else.
        if (Read(argv[1]) != out.str()) std::ofstream(argv[1], std::ios::binary) << out.str();
    } catch (const std::exception& e) {
        std::cerr << "kalova_browser_page: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

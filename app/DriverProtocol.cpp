/*
 * Splits a line into words and writes a word in the form the splitter reads back unchanged. Both
 * sides must agree on the blanks and escapes, so a change to one needs the same change in the
 * other.
 */
#include "app/DriverProtocol.h"

namespace kalova {

bool SplitDriverLine(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        // A quote opens a quoted word only at the word's start; in ab"c it is an ordinary
        // character.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    word += c;
                    continue;
                }
                if (i >= line.size()) return false;
                char e = line[i++];
                if (e == 'n')
                    word += '\n';
                else if (e == '"' || e == '\\')
                    word += e;
                else
                    return false;
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

std::string QuoteDriverWord(const std::string& word) {
    // An empty word has to be quoted, or it would vanish between the blanks. Tabs and carriage
    // returns also force quotes but are written as they are, since the splitter takes them
    // literally inside quotes.
    bool plain = !word.empty();
    for (char c : word)
        if (c == ' ' || c == '"' || c == '\n' || c == '\\' || c == '\t' || c == '\r') plain = false;
    if (plain) return word;
    std::string out = "\"";
    for (char c : word) {
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

} // namespace kalova

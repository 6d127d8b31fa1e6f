#pragma once
// What the class page is made of: every match the host kept, read back from
// the match CSVs in `reports/`. The files are the record, so the class page
// covers exactly the matches whose reports are still there, older builds'
// files included (they lack the form and device columns: their answers count
// without them). A row that cannot be read is left out, never guessed.
#include <string>
#include <vector>

namespace kalova {

struct ClassAnswer {
    std::string player, device; // device: the tag of DeviceTag, "" when unknown
    int question = 0;
    int form = -1; // -1: a memorize string, or a file that does not say
    bool right = false;
    double seconds = 0;
    bool scored = false; // this answer took the question's point
};

struct ClassMatch {
    std::string page;       // the match page's file name, beside the class page
    std::string time, room; // the match's start ("YYYY-MM-DD HH:MM:SS"; older files: from the file name)
    int questions = 0;
    std::vector<ClassAnswer> answers;
};

// The kept matches of `folder`/reports, oldest first.
std::vector<ClassMatch> ReadKeptMatches(const std::string& folder);

// One CSV text as rows of fields: quotes and doubled quotes undone, and the
// mark CsvField puts before a text a spreadsheet would run taken off again.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

} // namespace kalova

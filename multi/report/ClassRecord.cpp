/*
 * Reads the CSV files of kept matches back into ClassMatch records. ReadKeptMatches walks the
 * reports folder, ReadMatch checks one file and parses it through ParseCsv, and the matches come
 * back ordered by time. A faulty row is skipped on its own, a file that lacks a needed column is
 * left out with a log line, and a missing folder gives an empty list.
 */
#include "multi/report/ClassRecord.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include "engine/Log.h"
#include "multi/report/ReportFolder.h"

namespace kalova {
namespace {

namespace fs = std::filesystem;

// Larger files are no report of ours: nothing of them is read.
constexpr std::uintmax_t kLargestMatchFile = 16u << 20;

// An apostrophe in front of one of these characters is dropped: "'=1" becomes "=1", while "'tis"
// stays whole. The test for the zero character is needed because strchr also finds the end of its
// string.
std::string Unguarded(std::string field) {
    if (field.size() >= 2 && field[0] == '\'' && field[1] != '\0' && std::strchr("=+-@\t\r", field[1]))
        field.erase(0, 1);
    return field;
}

bool ToInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be the number: "12" passes, while "12x", " 12" and an empty text fail.
    return ec == std::errc() && ptr == end;
}

bool ToSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// "match-2026-12-25-10-14-…" → "2026-12-25 10:14", for files that carry no time column.
std::string TimeFromName(const std::string& name) {
    // Six characters of prefix and sixteen of time make 22. The slice then holds
    // "2026-12-25-10-14", with the hour at 11 and the minute at 14.
    if (name.size() < 22) return "";
    const std::string t = name.substr(6, 16);
    return t.substr(0, 10) + " " + t.substr(11, 2) + ":" + t.substr(14, 2);
}

bool ReadMatch(const fs::path& path, ClassMatch& match) {
    std::error_code ec;
    if (fs::file_size(path, ec) > kLargestMatchFile || ec) return false;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto rows = ParseCsv(text.str());
    if (rows.empty()) return false;
    // The columns by their names, found once.
    enum Column { kPlayer, kDevice, kQuestion, kRight, kSeconds, kForm, kScoredBy, kTime, kRoom, kColumns };
    static constexpr const char* kNames[kColumns] = {"player", "device",    "question", "right", "seconds",
                                                     "form",   "scored_by", "time",     "room"};
    std::array<size_t, kColumns> at;
    at.fill(std::string::npos);
    for (size_t c = 0; c < kColumns; ++c)
        if (auto it = std::find(rows[0].begin(), rows[0].end(), kNames[c]); it != rows[0].end())
            at[c] = size_t(it - rows[0].begin());
    // The other columns may be missing; their cells then read as empty.
    for (Column needed : {kPlayer, kQuestion, kRight, kSeconds})
        if (at[needed] == std::string::npos) return false;
    static const std::string kNone;
    auto cell = [&at](const std::vector<std::string>& row, Column c) -> const std::string& {
        // A column not found is npos, which is never below the row's size, so it and a row cut
        // short both give the empty text. That text is static because a reference to it is
        // returned.
        return at[c] < row.size() ? row[at[c]] : kNone;
    };
    match.page = path.stem().string() + ".html";
    match.time = TimeFromName(path.filename().string());
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        ClassAnswer a;
        a.player = cell(row, kPlayer);
        a.device = cell(row, kDevice);
        const std::string &right = cell(row, kRight), &form = cell(row, kForm);
        // A failed test drops the row before it touches `match`, so a bad row can't change the
        // time, room or question count. An empty form is allowed and leaves a.form at its default.
        if (a.player.empty() || !ToInt(cell(row, kQuestion), a.question) || a.question < 1 ||
            !ToSeconds(cell(row, kSeconds), a.seconds) || (right != "yes" && right != "no") ||
            (!form.empty() && !ToInt(form, a.form)))
            continue;
        a.right = right == "yes";
        a.scored = a.right && cell(row, kScoredBy) == a.player;
        if (const std::string& time = cell(row, kTime); !time.empty()) match.time = time;
        if (const std::string& room = cell(row, kRoom); !room.empty()) match.room = room;
        match.questions = std::max(match.questions, a.question);
        match.answers.push_back(std::move(a));
    }
    // The point of a question goes to the first right answer of the player it names, once.
    std::map<int, bool> taken;
    for (ClassAnswer& a : match.answers)
        if (a.scored) a.scored = !std::exchange(taken[a.question], true);
    return true;
}

} // namespace

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    auto endField = [&] {
        row.push_back(Unguarded(std::move(field)));
        field.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        any = true;
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"' && field.empty()) {
            // A quote opens a quoted field only at its start; inside a plain field it is kept as a
            // character.
            quoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line end; taken as two, it would add a row holding one empty
            // field.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endField();
            rows.push_back(std::move(row));
            row.clear();
            any = false;
        } else {
            field += c;
        }
    }
    // `any` is false right after a line end, so a closing newline adds no row, while a last line
    // without one is still kept.
    if (any) {
        endField();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ClassMatch> ReadKeptMatches(const std::string& folder) {
    std::vector<ClassMatch> matches;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / "reports", ec)) {
        if (!IsMatchFile(entry.path(), ".csv")) continue;
        ClassMatch match;
        if (ReadMatch(entry.path(), match))
            matches.push_back(std::move(match));
        else
            engine::Log::Write("Class page: " + entry.path().string() + " is no match report; left out");
    }
    // The directory gives its entries in no set order. Times written year first sort as text in
    // order of time, and equal times fall back on the file name, so the result does not depend on
    // the directory.
    std::sort(matches.begin(), matches.end(), [](const ClassMatch& a, const ClassMatch& b) {
        return a.time != b.time ? a.time < b.time : fs::path(a.page).stem() < fs::path(b.page).stem();
    });
    return matches;
}

} // namespace kalova

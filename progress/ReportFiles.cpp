/*
 * Writes the two exports to disk and works out where they can go and how to link to them. Both
 * savers hand SaveFile a callback that produces the content, so the temporary file, the final
 * rename and the error text are handled in one place.
 */
#include "progress/ReportFiles.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include "progress/CsvExport.h"

namespace kalova {
namespace fs = std::filesystem;

namespace {

// The callback returns false when its content is incomplete; that counts as a failure even if the
// stream itself is still good.
bool SaveFile(const std::string& path, const std::function<bool(std::ostream&)>& write, std::string& error) {
    if (path.empty()) {
        error = "no file name given";
        return false;
    }
    // Same folder as the target, so the rename stays on one file system; the process id keeps two
    // running copies of the program from sharing a temporary name.
    const std::string temporary = path + ".part-" + std::to_string(getpid());
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
        written = write(out);
        // Closing flushes the buffer, so a full disk may show up only here; the stream is checked
        // after it, before anything is renamed.
        out.close();
        written = written && !out.fail();
    }
    std::error_code ec;
    if (written) fs::rename(temporary, path, ec);
    if (!written || ec) {
        fs::remove(temporary, ec);
        error = "cannot write " + path + (written ? "" : ": the answers could not all be read or written");
        return false;
    }
    return true;
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: "$HOME/…" or an absolute path.
std::string ConfiguredDocuments(const fs::path& home) {
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        config = xdg;
    else
        config = home / ".config";
    std::ifstream dirs(config / "user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        // Requires the key at the very start of the line and a closing quote at its end, so
        // commented lines are passed over.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Drops the five characters of $HOME: with home /home/ana, "$HOME/Papers" becomes
        // /home/ana/Papers.
        if (value.rfind("$HOME", 0) == 0) return (home.string() + value.substr(5));
        if (!value.empty() && value[0] == '/') return value;
    }
    return "";
}

} // namespace

bool SaveAnswersCsv(AnswerLog& log, const std::string& path, std::string& error) {
    return SaveFile(
        path, [&](std::ostream& out) { return WriteAnswersCsv(log, out); }, error);
}

bool SaveHtmlReport(AnswerLog& log, const ReportHeading& heading, const std::string& path, std::string& error) {
    return SaveFile(
        path, [&](std::ostream& out) { return WriteHtmlReport(log, heading, out); }, error);
}

std::string FileUrl(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // Bytes are taken as unsigned so that those above 127 index hex correctly: a space becomes %20
    // and a UTF-8 é becomes %C3%A9.
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c))
            url += char(c);
        else
            url += {'%', hex[c >> 4], hex[c & 15]};
    }
    return url;
}

std::string DocumentsFolder() {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "";
    std::string configured = ConfiguredDocuments(home);
    return configured.empty() ? (fs::path(home) / "Documents").string() : configured;
}

} // namespace kalova

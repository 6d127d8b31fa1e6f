#include "multi/report/ReportFolder.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace kalova {
namespace fs = std::filesystem;

namespace {

// Puts `from` at `to` unless a file is there (false with EEXIST in errno). A hard link is made
// only where no file is, even with another copy of the game writing into the same folder at the
// same moment; a file system without hard links gets a check and a copy.
bool PlaceIfFree(const std::string& from, const std::string& to) {
    if (link(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EPERM && errno != EOPNOTSUPP) return false;
    std::error_code ec;
    if (fs::exists(to, ec)) {
        errno = EEXIST;
        return false;
    }
    fs::copy_file(from, to, ec);
    if (ec) errno = ec.value();
    return !ec;
}

// The file written beside `path` under a name of this process; "" with a reason.
std::string WriteBeside(const fs::path& path, const FileWriter& write, std::string& error) {
    const std::string temporary = path.string() + ".part-" + std::to_string(getpid());
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) write(out);
    out.close();
    // A match's files are the only record of it: on the disk before they get their names, so
    // a power cut never leaves an empty report in their place.
    bool written = !out.fail();
    if (written) {
        const int fd = open(temporary.c_str(), O_RDONLY);
        written = fd >= 0 && fsync(fd) == 0;
        if (fd >= 0) close(fd);
    }
    if (!written) {
        std::error_code ec;
        fs::remove(temporary, ec);
        error = "cannot write " + path.string() + ": " + std::strerror(errno ? errno : EIO);
        return "";
    }
    return temporary;
}

} // namespace

std::string MakeReportsFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    const fs::path dir = fs::path(folder) / "reports";
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return "";
    }
    return dir.string();
}

bool IsMatchFile(const fs::path& path, const std::string& extension) {
    return path.extension() == extension && path.filename().string().rfind("match-", 0) == 0;
}

bool ReplaceFile(const fs::path& path, const FileWriter& write, std::string& error) {
    const std::string temporary = WriteBeside(path, write, error);
    if (temporary.empty()) return false;
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (!ec) return true;
    fs::remove(temporary, ec);
    error = "cannot write " + path.string();
    return false;
}

std::string AddFilesOnce(const fs::path& stem, const std::vector<std::pair<std::string, FileWriter>>& extensionWriters,
                         std::string& error) {
    std::vector<std::string> temporaries;
    auto removeTemporaries = [&temporaries] {
        for (const std::string& t : temporaries) unlink(t.c_str());
    };
    for (const auto& [extension, write] : extensionWriters) {
        temporaries.push_back(WriteBeside(stem.string() + extension, write, error));
        if (temporaries.back().empty()) {
            temporaries.pop_back();
            removeTemporaries();
            return "";
        }
    }
    constexpr int kMostTries = 1000;
    for (int n = 1; n <= kMostTries; ++n) {
        const std::string taken = stem.string() + (n == 1 ? "" : "-" + std::to_string(n));
        size_t placed = 0;
        for (; placed < temporaries.size(); ++placed)
            if (!PlaceIfFree(temporaries[placed], taken + extensionWriters[placed].first)) break;
        if (placed == temporaries.size()) {
            removeTemporaries();
            return taken;
        }
        const int failure = errno;
        for (size_t i = 0; i < placed; ++i) unlink((taken + extensionWriters[i].first).c_str());
        if (failure != EEXIST) {
            error = "cannot write " + taken + extensionWriters[placed].first + ": " + std::strerror(failure);
            break;
        }
    }
    if (error.empty()) error = "no free name for " + stem.string();
    removeTemporaries();
    return "";
}

} // namespace kalova

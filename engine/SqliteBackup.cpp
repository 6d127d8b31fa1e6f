/*
 * Copies a live SQLite database into a partial file, checks it there and renames it over the
 * target. Two Connection objects hold source and copy; the steps on them stop at the first
 * failure, which leaves its reason in the caller's error string. Both close before the rename.
 */
#include "engine/SqliteBackup.h"

#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace engine {
namespace {

// How long the copy waits, all in all, for writers that hold the file.
constexpr int kBusyRetries = 200;
// 200 tries with 25 ms after each make up to 5 seconds of sleep, besides any wait inside a step.
constexpr int kBusyWaitMs = 25;

struct Connection {
    sqlite3* db = nullptr;
    // A failed open can still leave a handle that needs closing; on null the close does nothing.
    ~Connection() { sqlite3_close(db); }
    bool Open(const std::string& path, int flags, std::string& error) {
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, 2000);
            return true;
        }
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        return false;
    }
    bool Run(const char* sql, std::string& error) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        error = sqlite3_errmsg(db);
        return false;
    }
    bool Check(std::string& error) {
        std::string verdict;
        // Keeps the first row only: a sound file gives the single row "ok", a damaged one its
        // first problem.
        auto first = [](void* out, int, char** values, char**) {
            auto* text = static_cast<std::string*>(out);
            if (text->empty() && values[0]) *text = values[0];
            return 0;
        };
        if (sqlite3_exec(db, "PRAGMA quick_check", first, &verdict, nullptr) != SQLITE_OK) verdict = sqlite3_errmsg(db);
        if (verdict == "ok") return true;
        error = "the copy does not read back whole: " + verdict;
        return false;
    }
};

bool Copy(Connection& from, Connection& to, std::string& error) {
    sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup) {
        error = sqlite3_errmsg(to.db);
        return false;
    }
    int code = SQLITE_OK;
    // All pages in one step: one read transaction, so one consistent state.
    for (int tries = 0; tries < kBusyRetries; ++tries) {
        code = sqlite3_backup_step(backup, -1);
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED) break;
        sqlite3_sleep(kBusyWaitMs);
    }
    // Releases the backup whatever the outcome; code keeps the last step's result, so running out
    // of tries reports busy or locked.
    sqlite3_backup_finish(backup);
    if (code == SQLITE_DONE) return true;
    error = sqlite3_errstr(code);
    return false;
}

// The name's entry in its folder reaches the disk too.
void SyncFolder(const std::filesystem::path& file) {
    const int fd = open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

bool BackUpDatabase(const std::string& source, const std::string& target, std::string& error,
                    const CopyAmendment& amend) {
    // Lies beside the target, so the rename stays within one folder; the process id keeps two
    // processes apart, as in "a.db.partial-42".
    const std::string partial = target + ".partial-" + std::to_string(getpid());
    std::filesystem::remove(partial);
    bool made = false;
    {
        Connection from, to;
        // The journal mode is set after the copy, because the copied pages bring along a WAL
        // source's setting in the file header.
        made = from.Open(source, SQLITE_OPEN_READONLY, error) &&
               to.Open(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error) &&
               to.Run("PRAGMA synchronous = FULL", error) && Copy(from, to, error) &&
               // One file that opens anywhere, alone, and was checked whole.
               to.Run("PRAGMA journal_mode = DELETE", error) && (!amend || amend(to.db, error)) && to.Check(error);
    }
    std::error_code ec;
    if (made) {
        std::filesystem::rename(partial, target, ec);
        if (ec) error = "cannot put the copy at " + target + ": " + ec.message();
        else SyncFolder(target);
    }
    if (!made || ec) {
        // The reason is already in error, so reusing ec here loses nothing.
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

} // namespace engine

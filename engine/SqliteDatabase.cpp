#include "engine/SqliteDatabase.h"

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// How long a write waits for another process that holds the file (a second
// copy of the game) before it is reported as failed.
constexpr int kBusyTimeoutMs = 2000;

// Only what SQLite found wrong in the file's own bytes is damage. Every
// other error tells about the disk, the folder, memory or another process:
// moving the file aside would not cure it and would hide the player's data
// until the next start.
bool IsDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

std::string AsideStamp() {
    LocalDateTime d = WallClock::Split(WallClock::Now());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return stamp;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Renames the file and its companions to "<path>.broken-<date>-<time>", never
// onto a name that is taken. False, with the reason, when it cannot be done.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string base = path + ".broken-" + AsideStamp();
    aside = base;
    for (int n = 2; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm"); ++n) {
        if (n > 1000) {
            error = "no free name beside it";
            return false;
        }
        aside = base + "-" + std::to_string(n);
    }
    // The file goes first: if a companion stays behind, the caller must not
    // make a fresh file here, since SQLite would replay an old -wal into it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string from = path + suffix;
        if (*suffix && !Exists(from)) continue;
        if (std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            error = "cannot rename " + from + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// The file read as it is: no lock, no -wal or -shm looked at or made beside it.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        uri += std::isalnum(c) || std::strchr("/-_.~", c) ? std::string(1, char(c)) : std::string(escaped);
    }
    return uri + "?immutable=1";
}

// Asked of SQLite itself: opening the file by other means and closing it
// would drop every lock SQLite holds on it in this process.
bool ReadsAsSqlite(const std::string& path) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(ImmutableUri(path).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(raw, 1);
        code = sqlite3_exec(raw, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
    }
    sqlite3_close(raw);
    // Any other failure says nothing of what the file is; opening it tells.
    return (code & 0xff) != SQLITE_NOTADB;
}

// The connections open in this process, by the file's full path.
std::map<std::string, std::weak_ptr<SqliteDatabase>>& OpenFiles() {
    static std::map<std::string, std::weak_ptr<SqliteDatabase>> files;
    return files;
}

// The same file reached through links or "..": one name.
std::string FullPath(const std::string& path) {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(path, ec);
    return ec ? path : full.string();
}

} // namespace

std::string SqliteDatabase::Refusal(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return "";
    if (ec) return ec.message();
    if (status.type() == fs::file_type::directory) return "it is a folder";
    if (status.type() != fs::file_type::regular) return "it is not a plain file";
    if (ReadsAsSqlite(path)) return "";
    return "it is not a database file of the game";
}

struct SqliteDatabase::Attempt {
    std::shared_ptr<SqliteDatabase> db;
    bool fileFault = false;
    std::string reason;
};

SqliteDatabase::SqliteDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteDatabase::~SqliteDatabase() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

std::shared_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& givenPath, const std::string& schema,
                                                     const FitCheck& fits) {
    const std::string fallback = "; its data is kept in memory only and will not be saved";
    std::error_code ec;
    // An absolute path is never taken for one of SQLite's special names
    // (":memory:", "file:" URIs), whatever the command line says.
    const std::string path = givenPath.empty() ? "" : fs::absolute(givenPath, ec).string();
    if (path.empty() || ec) {
        Log::Write("store: no file to keep data in (\"" + givenPath + "\")" + fallback);
        ReportStoreProblem(StoreProblem::NotKept);
        return nullptr;
    }
    if (const std::string refusal = Refusal(path); !refusal.empty()) {
        Log::Write("store: " + path + " is left as it is (" + refusal + ")" + fallback);
        ReportStoreProblem(StoreProblem::NotKept);
        return nullptr;
    }
    const std::string key = FullPath(path);
    if (auto shared = OpenFiles()[key].lock()) {
        // Open already, so checked already; a user whose tables do not fit
        // must not disturb the others.
        std::string reason;
        int code = SQLITE_OK;
        if (shared->AddTables(schema, fits, reason, code)) return shared;
        Log::Write("store: cannot use " + path + " (" + reason + ")" + fallback);
        ReportStoreProblem(StoreProblem::NotKept);
        return nullptr;
    }

    const fs::path folder = fs::path(path).parent_path();
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            Log::Write("store: cannot create the folder " + folder.string() + " (" + ec.message() + ")" + fallback);
            ReportStoreProblem(StoreProblem::NotKept);
            return nullptr;
        }
    }

    Attempt attempt = TryOpen(path, schema, fits);
    if (!attempt.db && attempt.fileFault) {
        std::string aside, error;
        if (!MoveAside(path, aside, error)) {
            Log::Write("store: " + path + " cannot be read (" + attempt.reason + ") nor moved aside (" + error + ")" +
                       fallback);
            ReportStoreProblem(StoreProblem::NotKept);
            return nullptr;
        }
        ReportStoreProblem(StoreProblem::MovedAside);
        Log::Write("store: " + path + " cannot be read (" + attempt.reason + "); it was moved aside to " + aside +
                   " and a fresh file is used");
        attempt = TryOpen(path, schema, fits);
    }
    if (!attempt.db) {
        Log::Write("store: cannot use " + path + " (" + attempt.reason + ")" + fallback);
        ReportStoreProblem(StoreProblem::NotKept);
        return nullptr;
    }
    OpenFiles()[key] = attempt.db;
    return attempt.db;
}

std::shared_ptr<SqliteDatabase> SqliteDatabase::OpenInMemory(const std::string& schema, const FitCheck& fits) {
    Attempt attempt = TryOpen(":memory:", schema, fits);
    if (!attempt.db) Log::Write("store: cannot make a database in memory (" + attempt.reason + ")");
    return attempt.db;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenWorker(const std::string& givenPath) {
    std::error_code ec;
    const std::string path = givenPath.empty() ? "" : fs::absolute(givenPath, ec).string();
    sqlite3* raw = nullptr;
    if (path.empty() || ec || sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Log::Write("store: no second connection to \"" + givenPath + "\" (" + (raw ? sqlite3_errmsg(raw) : "no file") +
                   ")");
        sqlite3_close(raw);
        return nullptr;
    }
    std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(raw, path));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // In a WAL journal, NORMAL writes each commit to the journal file at once
    // and leaves the flush to the checkpoint.
    if (db->Execute("PRAGMA synchronous = NORMAL") != SQLITE_OK) {
        Log::Write("store: " + path + " refuses a second connection (" + db->LastError() + ")");
        return nullptr;
    }
    return db;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenReadOnly(const std::string& givenPath) {
    std::error_code ec;
    const std::string path = givenPath.empty() ? "" : fs::absolute(givenPath, ec).string();
    if (path.empty() || ec || !Exists(path)) return nullptr;
    // A WAL file is read through its -shm beside it; where that cannot be
    // made, the file is read as it is, as if nothing else could change it.
    for (const std::string& name : {path, ImmutableUri(path)}) {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(raw, path));
            sqlite3_extended_result_codes(raw, 1);
            sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
            if (db->Execute("SELECT count(*) FROM sqlite_schema") == SQLITE_OK) return db;
        } else {
            sqlite3_close(raw);
        }
    }
    return nullptr;
}

bool SqliteDatabase::Run(const char* sql) { return Execute(sql) == SQLITE_OK; }

SqliteDatabase::Attempt SqliteDatabase::TryOpen(const std::string& path, const std::string& schema,
                                                const FitCheck& fits) {
    Attempt attempt;
    const bool fresh = !Exists(path);
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        attempt.reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        sqlite3_close(raw);
        attempt.fileFault = IsDamage(code);
        return attempt;
    }
    std::shared_ptr<SqliteDatabase> db(new SqliteDatabase(raw, path));
    // SQLite opens a file it may not write for reading only: the game must
    // then say it keeps nothing, as it does for a folder that takes no writes.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        attempt.reason = "the file takes no writes";
        return attempt;
    }
    if (db->Check(attempt.reason, code)) {
        // A new file starts with a WAL journal, so its tables take one synced commit. Made in a
        // rollback journal and changed over afterwards, they took four rounds of syncs before the
        // first frame of a first start. A file that was there changes over only once it fits.
        if (fresh) db->UseWal();
        if (db->AddTables(schema, fits, attempt.reason, code)) {
            if (!fresh) db->UseWal();
            attempt.db = std::move(db);
            return attempt;
        }
    }
    attempt.fileFault = IsDamage(code);
    // Leave a broken file's bytes as they are: no checkpoint on close.
    if (attempt.fileFault) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return attempt;
}

// Sets the connection up and reads the whole file once.
bool SqliteDatabase::Check(std::string& reason, int& code) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The file is outside input: its schema may not run functions with side
    // effects, and nothing may write to it behind SQLite's back.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

    std::string check;
    if ((code = Execute("PRAGMA quick_check", &check)) != SQLITE_OK ||
        (code = Execute("PRAGMA synchronous = FULL")) != SQLITE_OK) {
        reason = LastError();
        return false;
    }
    if (check != "ok") {
        code = SQLITE_CORRUPT;
        reason = "check failed: " + check;
        return false;
    }
    return true;
}

bool SqliteDatabase::AddTables(const std::string& schema, const FitCheck& fits, std::string& reason, int& code) {
    if ((code = Execute("BEGIN")) == SQLITE_OK && (code = Execute(schema.c_str())) == SQLITE_OK) {
        if (!fits(*this)) {
            // Tables of another shape in a file of the game's (a later
            // build's) are no damage: the file stays as it is.
            code = sqlite3_extended_errcode(db_);
            if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_ERROR;
            reason = "its tables do not fit: " + LastError();
        } else if ((code = Execute("COMMIT")) == SQLITE_OK) {
            return true;
        }
    }
    if (reason.empty()) reason = LastError();
    if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK");
    return false;
}

// A file that can be read but not written (read-only file or folder) stays
// in use: its values are there, and each write reports its failure.
void SqliteDatabase::UseWal() {
    std::string mode;
    if (Execute("PRAGMA journal_mode = WAL", &mode) != SQLITE_OK)
        Log::Write("store: " + path_ + " cannot change to a WAL journal (" + LastError() + ")");
    else if (mode != "wal" && mode != "memory")
        Log::Write("store: " + path_ + " keeps its journal mode \"" + mode + "\"");
}

int SqliteDatabase::Execute(const char* sql, std::string* firstValue) {
    auto keepFirst = [](void* out, int columns, char** values, char**) {
        auto* first = static_cast<std::string*>(out);
        if (first && first->empty() && columns > 0 && values[0]) *first = values[0];
        return 0;
    };
    return sqlite3_exec(db_, sql, keepFirst, firstValue, nullptr);
}

sqlite3_stmt* SqliteDatabase::Statement(const std::string& sql) {
    if (auto found = statements_.find(sql); found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements_.emplace(sql, statement);
    return statement;
}

std::string SqliteDatabase::LastError() const { return sqlite3_errmsg(db_); }

bool SqliteDatabase::InTransaction() const { return !sqlite3_get_autocommit(db_); }

SqliteQuery::SqliteQuery(SqliteDatabase& db, const std::string& sql)
    : db_(db.Handle()), statement_(db.Statement(sql)), result_(SQLITE_OK) {
    if (!statement_) Fail();
}

SqliteQuery::~SqliteQuery() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

SqliteQuery& SqliteQuery::Bind(int64_t value) {
    if (!Failed() && sqlite3_bind_int64(statement_, nextParameter_++, value) != SQLITE_OK) Fail();
    return *this;
}

SqliteQuery& SqliteQuery::Bind(const std::string& text) {
    if (!Failed() && sqlite3_bind_text64(statement_, nextParameter_++, text.data(), text.size(), SQLITE_TRANSIENT,
                                         SQLITE_UTF8) != SQLITE_OK)
        Fail();
    return *this;
}

bool SqliteQuery::Next() {
    if (Failed() || result_ == SQLITE_DONE) return false;
    result_ = sqlite3_step(statement_);
    if (result_ == SQLITE_ROW) return true;
    if (result_ != SQLITE_DONE) Fail();
    return false;
}

bool SqliteQuery::Run() {
    while (Next()) {}
    return result_ == SQLITE_DONE;
}

bool SqliteQuery::Failed() const { return result_ != SQLITE_OK && result_ != SQLITE_ROW && result_ != SQLITE_DONE; }

namespace {
bool IsDiskFailure(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}
} // namespace

bool SqliteQuery::DiskFailed() const { return IsDiskFailure(result_); }

bool SqliteDatabase::LastErrorDiskFailed() const { return IsDiskFailure(sqlite3_errcode(db_)); }

void SqliteQuery::Fail() {
    result_ = sqlite3_extended_errcode(db_);
    if (result_ == SQLITE_OK || result_ == SQLITE_ROW || result_ == SQLITE_DONE) result_ = SQLITE_ERROR;
    error_ = sqlite3_errmsg(db_);
}

bool SqliteQuery::IsInteger(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_INTEGER; }

bool SqliteQuery::IsText(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_TEXT; }

int64_t SqliteQuery::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteQuery::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement_, column))) : std::string();
}

} // namespace engine

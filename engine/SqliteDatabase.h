#pragma once
// One SQLite connection to a store file of the game, opened so that every
// write is its own durable transaction (WAL journal, synchronous=FULL).
//
// Opening is where a bad file is dealt with. Something at the path that is
// not an SQLite database (a folder, a device, another program's file) is
// refused and left exactly as it is. Only a database that opens and then
// fails its check (damage SQLite finds in its bytes) is moved aside (with
// its -wal and -shm) under a new name, one line going to the debug log, and
// a fresh file takes its place. A disk that is full or fails, a file or
// folder that takes no writes, or another process holding the file leaves
// the file untouched and gives no connection.
//
// Nothing but SQLite opens a store file or its companions: closing any
// other descriptor of the file would drop the locks SQLite holds on it.
//
// A file has one connection in the process, shared by all its users (the
// preference store, the leaderboard), so no user can move aside a file that
// another one has open.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteDatabase {
public:
    // Says whether an opened file holds what its user needs; it may read the
    // file and prepare statements. It runs inside the transaction that
    // created the user's `schema`, so a file that does not fit is left as it was.
    using FitCheck = std::function<bool(SqliteDatabase&)>;

    // The file at `path`, its folder created, with the user's tables.
    // nullptr (logged) when no file can be used there: the caller then keeps
    // its data in memory.
    static std::shared_ptr<SqliteDatabase> Open(const std::string& path, const std::string& schema,
                                                const FitCheck& fits);
    // Why the path cannot hold a store file, or "" when it can: it names
    // nothing yet, an empty file, or a file that starts as SQLite's do.
    static std::string Refusal(const std::string& path);
    // A database that lives and dies with the connection.
    static std::shared_ptr<SqliteDatabase> OpenInMemory(const std::string& schema, const FitCheck& fits);
    // A second connection to a file that Open has set up, for a thread of its
    // own (a writer that must not share the game thread's statements). Its
    // commits reach the file before they return, so they survive the process
    // being killed, but they do not wait for the disk's flush: a power cut may
    // take the last of them. nullptr (logged) when the file cannot be opened.
    static std::unique_ptr<SqliteDatabase> OpenWorker(const std::string& path);
    // The file opened for reading only, as it is (no check, no tables added),
    // for a profile on a disk or in a folder that takes no writes; nullptr
    // when it cannot be opened so.
    static std::unique_ptr<SqliteDatabase> OpenReadOnly(const std::string& path);

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // The statement for `sql`, prepared once and kept for the life of the
    // connection; nullptr when it cannot be prepared (see LastError).
    sqlite3_stmt* Statement(const std::string& sql);
    const std::string& Path() const { return path_; }
    std::string LastError() const;
    // The last failure was the disk's (full, or an I/O error): see SqliteQuery::DiskFailed.
    bool LastErrorDiskFailed() const;
    // A transaction begun by the user is still open.
    bool InTransaction() const;
    // The raw connection, for tests that make the disk misbehave.
    sqlite3* Handle() const { return db_; }
    // Runs statements that return nothing (BEGIN, COMMIT); false when one fails.
    bool Run(const char* sql);

private:
    struct Attempt;
    SqliteDatabase(sqlite3* db, std::string path);
    static Attempt TryOpen(const std::string& path, const std::string& schema, const FitCheck& fits);
    bool Check(std::string& reason, int& code);
    bool AddTables(const std::string& schema, const FitCheck& fits, std::string& reason, int& code);
    void UseWal();
    int Execute(const char* sql, std::string* firstValue = nullptr);

    sqlite3* db_;
    std::string path_;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

// One run of a kept statement: values are bound in order to ?1, ?2, ...,
// and the statement is reset for its next use when the run goes out of scope.
class SqliteQuery {
public:
    SqliteQuery(SqliteDatabase& db, const std::string& sql);
    ~SqliteQuery();
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    SqliteQuery& Bind(int64_t value);
    SqliteQuery& Bind(const std::string& text);

    // Steps once; true while a result row is ready.
    bool Next();
    // Steps to the end; true when the statement completed (for a write
    // outside a transaction: committed, and so on disk).
    bool Run();
    bool Failed() const;
    // The reason of the failure, as SQLite words it.
    const std::string& Error() const { return error_; }
    // The disk itself failed it (full, or an I/O error), rather than the file
    // being refused (read-only, locked, not there): freeing space may mend it.
    bool DiskFailed() const;

    bool IsInteger(int column) const;
    bool IsText(int column) const;
    int64_t Integer(int column) const;
    std::string Text(int column) const;

private:
    void Fail();

    sqlite3* db_;
    sqlite3_stmt* statement_;
    int nextParameter_ = 1;
    int result_;
    std::string error_;
};

} // namespace engine

#include "engine/SqlitePreferenceStore.h"

#include "engine/Log.h"
#include "engine/SqliteBackup.h"
#include "engine/SqliteDatabase.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <utility>

namespace engine {
namespace {

// (key, kind) is the key of a row, so an int and a string under one key live
// side by side, as the platform's store keeps them.
const std::string kSchema = R"(
CREATE TABLE IF NOT EXISTS preference (
    key TEXT NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('int', 'string')),
    value NOT NULL,
    PRIMARY KEY (key, kind)
) WITHOUT ROWID;
)";

const std::string kSelectAll = "SELECT key, kind, value FROM preference";

const std::string kUpsert = "INSERT INTO preference (key, kind, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (key, kind) DO UPDATE SET value = excluded.value";

// Every profile carries it in its header, so that no other program's
// database is taken for one, whatever its tables are called.
constexpr int64_t kProfileApplicationId = 0x4B4C5641; // "KLVA"
const std::string kApplicationId = "PRAGMA application_id";
const std::string kStampApplicationId = "PRAGMA application_id = " + std::to_string(kProfileApplicationId);

// The profile of an earlier build has no application id; it is known by
// its tables, each with exactly these columns, and nothing else beside them.
const std::map<std::string, std::string> kEarlierTables = {
    {"preference", "key,kind,value"},
    {"leaderboard_score", "leaderboard,player,score,reached"},
    {"answer_log", "id,time,screen,player,mode,level,form,operands,question,expected,given,correct,ms,practice"},
    {"answer_daily", "day,player,mode,level,form,answers,correct,median_ms"},
};
const std::string kObjects =
    "SELECT type, name, (SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info(s.name) ORDER BY "
    "cid)) FROM sqlite_schema AS s WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";

const std::string kDataVersion = "PRAGMA data_version";
const std::string kBegin = "BEGIN IMMEDIATE";
const std::string kCommit = "COMMIT";
const std::string kRollback = "ROLLBACK";

bool FitsInt32(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// Every value of the file; nullptr when it cannot be read. Rows that are
// not of their kind (written by something else) are counted and left out.
std::unique_ptr<PreferenceStore> ReadValues(SqliteDatabase& db, int& unreadable) {
    auto values = MakeMemoryPreferenceStore();
    SqliteQuery rows(db, kSelectAll);
    unreadable = 0;
    // The copy in memory takes every write, so its results say nothing here.
    while (rows.Next()) {
        const std::string key = rows.Text(0), kind = rows.Text(1);
        if (kind == "int" && rows.IsInteger(2) && FitsInt32(rows.Integer(2)))
            (void)values->SetInt(key, int32_t(rows.Integer(2)));
        else if (kind == "string" && rows.IsText(2))
            (void)values->SetString(key, rows.Text(2));
        else
            ++unreadable;
    }
    if (rows.Failed()) return nullptr;
    return values;
}

// Changes when another connection commits to the file, and only then.
bool ReadDataVersion(SqliteDatabase& db, int64_t& version) {
    SqliteQuery query(db, kDataVersion);
    if (!query.Next()) return false;
    version = query.Integer(0);
    return true;
}

} // namespace

SqlitePreferenceStore::SqlitePreferenceStore() : waiting_(std::make_unique<StagedPreferences>(*this, nullptr)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // The last chance for what the disk refused: the game is closing.
    if (db_ && !waiting_->Empty() && !KeepWaiting())
        Log::Write("preference store: writes refused by " + db_->Path() + " are lost as the game closes");
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    if (const std::string refusal = path.empty() ? "" : PreferenceFileRefusal(path); !refusal.empty()) {
        Log::Write("preference store: " + path + " is left as it is (" + refusal + "); nothing will be saved");
        ReportStoreProblem(StoreProblem::NotKept);
        return nullptr;
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
    store->db_ = SqliteDatabase::Open(path, kSchema, [&](SqliteDatabase& db) { return store->Load(db); });
    if (!store->db_) return nullptr;
    return store;
}

bool SqlitePreferenceStore::Load(SqliteDatabase& db) {
    // Preparing the write now tells a table of another shape before any use.
    if (SqliteQuery(db, kUpsert).Failed() || !ReadDataVersion(db, dataVersion_)) return false;
    {
        SqliteQuery id(db, kApplicationId);
        if (!id.Next()) return false;
        if (id.Integer(0) != kProfileApplicationId && !SqliteQuery(db, kStampApplicationId).Run()) return false;
    }
    int unreadable = 0;
    values_ = ReadValues(db, unreadable);
    if (!values_) return false;
    if (unreadable > 0)
        Log::Write("preference store: " + std::to_string(unreadable) + " stored values of " + db.Path() +
                   " are not of their kind and read as absent");
    return true;
}

void SqlitePreferenceStore::ReloadIfChanged() {
    int64_t version = 0;
    if (!ReadDataVersion(*db_, version) || version == dataVersion_) return;
    int unreadable = 0;
    if (auto fresh = ReadValues(*db_, unreadable)) {
        values_ = std::move(fresh);
        dataVersion_ = version;
        // What waits is still the player's latest.
        (void)waiting_->ApplyTo(*values_);
    } else {
        Log::Write("preference store: " + db_->Path() +
                   " changed but cannot be read again; the values read before stay");
    }
}

void SqlitePreferenceStore::Refresh() {
    ReloadIfChanged();
    const auto now = std::chrono::steady_clock::now();
    if (waiting_->Empty() || now - lastTry_ < std::chrono::duration<double>(kRetryInterval)) return;
    KeepWaiting();
}

bool SqlitePreferenceStore::KeepWaiting() {
    auto waiting = std::exchange(waiting_, std::make_unique<StagedPreferences>(*this, nullptr));
    // A refused change puts its writes back to wait.
    if (!Change([&](PreferenceStore& store) { return waiting->ApplyTo(store); })) return false;
    Log::Write("preference store: the writes " + db_->Path() + " refused are kept now");
    ReportStoreProblem(StoreProblem::KeptAgain);
    return true;
}

int32_t SqlitePreferenceStore::GetInt(const std::string& key) { return values_->GetInt(key); }

std::string SqlitePreferenceStore::GetString(const std::string& key) { return values_->GetString(key); }

bool SqlitePreferenceStore::Write(const std::string& key, const StagedPreferences::Value& value, Refusal& refusal) {
    SqliteQuery upsert(*db_, kUpsert);
    if (const auto* number = std::get_if<int32_t>(&value))
        upsert.Bind(key).Bind("int").Bind(int64_t(*number));
    else
        upsert.Bind(key).Bind("string").Bind(std::get<std::string>(value));
    if (upsert.Run()) return true;
    refusal = {upsert.Error(), upsert.DiskFailed()};
    return false;
}

bool SqlitePreferenceStore::Set(const std::string& key, const StagedPreferences::Value& value) {
    Refusal refusal;
    const bool written = Write(key, value, refusal);
    // A value written or refused is the player's latest either way.
    StagedPreferences single(*values_, nullptr);
    (void)(std::holds_alternative<int32_t>(value) ? single.SetInt(key, std::get<int32_t>(value))
                                                  : single.SetString(key, std::get<std::string>(value)));
    (void)single.ApplyTo(*values_);
    // Written, it still replaces a refused value of its key waiting to come back on a retry.
    if (!written || !waiting_->Empty()) (void)single.ApplyTo(*waiting_);
    if (written) return true;
    return Refused("\"" + key + "\"", refusal);
}

bool SqlitePreferenceStore::SetInt(const std::string& key, int32_t value) { return Set(key, value); }

bool SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) { return Set(key, value); }

bool SqlitePreferenceStore::Change(const ChangeFunction& change) {
    // IMMEDIATE takes the file's write lock before the change reads, so
    // another copy of the game waits (up to the busy timeout) rather than
    // writing between this change's reads and its writes.
    SqliteQuery begin(*db_, kBegin);
    Refusal refusal;
    const bool began = begin.Run();
    if (began)
        ReloadIfChanged();
    else
        refusal = {begin.Error(), begin.DiskFailed()};
    // After a refusal the change runs on in memory, so that all of it waits.
    std::string refusedKey;
    StagedPreferences staged(*values_, [&](const std::string& key, const StagedPreferences::Value& value) {
        if (refusal.error.empty() && !Write(key, value, refusal)) refusedKey = key;
        return true;
    });
    const bool wanted = change(staged);
    if (wanted && refusal.error.empty()) {
        SqliteQuery commit(*db_, kCommit);
        if (commit.Run()) {
            // The copy in memory takes every write.
            (void)staged.ApplyTo(*values_);
            return true;
        }
        refusal = {commit.Error(), commit.DiskFailed()};
    }
    // A failed statement may have ended the transaction already.
    if (db_->InTransaction()) SqliteQuery(*db_, kRollback).Run();
    if (!wanted) return true;
    (void)staged.ApplyTo(*values_);
    (void)staged.ApplyTo(*waiting_);
    return Refused(refusedKey.empty() ? std::string("a change") : "a change of \"" + refusedKey + "\"", refusal);
}

bool SqlitePreferenceStore::Refused(const std::string& what, const Refusal& refusal) {
    lastTry_ = std::chrono::steady_clock::now();
    Log::Write("preference store: " + what + " was not saved to " + db_->Path() + " (" + refusal.error +
               "); it waits in memory and is tried again");
    ReportStoreProblem(refusal.diskFailed ? StoreProblem::DiskFull : StoreProblem::WriteFailed);
    return false;
}

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path) {
    if (auto store = SqlitePreferenceStore::Open(path)) return store;
    // A profile that can be read but not written (a read-only disk or
    // folder): the player plays on with what it holds, kept for this session.
    int unreadable = 0;
    auto file = SqliteDatabase::Refusal(path).empty() ? SqliteDatabase::OpenReadOnly(path) : nullptr;
    if (auto copy = file ? ReadValues(*file, unreadable) : nullptr) {
        Log::Write("preference store: the values of " + path + " are read, and changes kept in memory only");
        return copy;
    }
    return MakeMemoryPreferenceStore();
}

std::string PreferenceFileRefusal(const std::string& path) {
    if (std::string refusal = SqliteDatabase::Refusal(path); !refusal.empty()) return refusal;
    auto file = SqliteDatabase::OpenReadOnly(path);
    if (!file) return ""; // nothing there yet, or nothing readable: opening tells
    {
        SqliteQuery id(*file, kApplicationId);
        if (!id.Next()) return "";
        if (id.Integer(0) == kProfileApplicationId) return "";
        if (id.Integer(0) != 0) return "it is another program's database";
    }
    SqliteQuery objects(*file, kObjects);
    while (objects.Next()) {
        auto earlier = kEarlierTables.find(objects.Text(1));
        if (objects.Text(0) != "table" || earlier == kEarlierTables.end() || earlier->second != objects.Text(2))
            return "it is another program's database";
    }
    return "";
}

bool BackUpPreferenceFile(const std::string& source, const std::string& target,
                          const std::map<std::string, std::string>& strings, std::string& error) {
    return BackUpDatabase(source, target, error, [&](sqlite3* copy, std::string& failure) {
        sqlite3_stmt* upsert = nullptr;
        int code = sqlite3_prepare_v2(copy, kUpsert.c_str(), -1, &upsert, nullptr);
        for (auto it = strings.begin(); code == SQLITE_OK && it != strings.end(); ++it) {
            sqlite3_bind_text(upsert, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(upsert, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert, 3, it->second.c_str(), -1, SQLITE_TRANSIENT);
            code = sqlite3_step(upsert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(copy);
            sqlite3_reset(upsert);
        }
        if (code != SQLITE_OK) failure = "cannot change the copy: " + std::string(sqlite3_errmsg(copy));
        sqlite3_finalize(upsert);
        return code == SQLITE_OK;
    });
}

std::string DefaultPreferencePath() {
    namespace fs = std::filesystem;
    fs::path data;
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        data = fs::path(home) / ".local" / "share";
    else
        return "";
    return (data / "kalova" / "prefs.db").string();
}

} // namespace engine

#include "engine/SqlitePreferenceStore.h"

#include "engine/Log.h"
#include "engine/SqliteDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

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

bool FitsInt32(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

} // namespace

SqlitePreferenceStore::SqlitePreferenceStore() = default;
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
    store->db_ = SqliteDatabase::Open(path, kSchema, [&](SqliteDatabase& db) { return store->Load(db); });
    if (!store->db_) return nullptr;
    return store;
}

bool SqlitePreferenceStore::Load(SqliteDatabase& db) {
    values_ = MakeMemoryPreferenceStore();
    // Preparing the write now tells a table of another shape before any use.
    if (SqliteQuery(db, kUpsert).Failed()) return false;
    SqliteQuery rows(db, kSelectAll);
    int unreadable = 0;
    while (rows.Next()) {
        const std::string key = rows.Text(0), kind = rows.Text(1);
        if (kind == "int" && rows.IsInteger(2) && FitsInt32(rows.Integer(2)))
            values_->SetInt(key, int32_t(rows.Integer(2)));
        else if (kind == "string" && rows.IsText(2))
            values_->SetString(key, rows.Text(2));
        else
            ++unreadable;
    }
    if (rows.Failed()) return false;
    if (unreadable > 0)
        Log::Write("preference store: " + std::to_string(unreadable) + " stored values of " + db.Path() +
                   " are not of their kind and read as absent");
    return true;
}

int32_t SqlitePreferenceStore::GetInt(const std::string& key) { return values_->GetInt(key); }

std::string SqlitePreferenceStore::GetString(const std::string& key) { return values_->GetString(key); }

bool SqlitePreferenceStore::SetInt(const std::string& key, int32_t value) {
    SqliteQuery upsert(*db_, kUpsert);
    if (!upsert.Bind(key).Bind("int").Bind(int64_t(value)).Run()) return Refused(key, "int", upsert.Error());
    return values_->SetInt(key, value);
}

bool SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    SqliteQuery upsert(*db_, kUpsert);
    if (!upsert.Bind(key).Bind("string").Bind(value).Run()) return Refused(key, "string", upsert.Error());
    return values_->SetString(key, value);
}

bool SqlitePreferenceStore::Refused(const std::string& key, const char* kind, const std::string& error) {
    Log::Write("preference store: the " + std::string(kind) + " \"" + key + "\" was not saved to " + db_->Path() +
               " (" + error + "); it keeps its stored value");
    return false;
}

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path) {
    if (auto store = SqlitePreferenceStore::Open(path)) return store;
    return MakeMemoryPreferenceStore();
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

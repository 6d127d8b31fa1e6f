#pragma once
// The preference store on disk: one SQLite file with one key-value table.
// Every value is also held in memory, loaded when the file is opened and
// changed only after its write has committed, so reads never touch the disk
// and a failed write leaves the value as the file holds it.
#include "engine/PreferenceStore.h"

#include <memory>
#include <string>

namespace engine {

class SqliteDatabase;

class SqlitePreferenceStore final : public PreferenceStore {
public:
    // The store in the file at `path`; nullptr (logged) when no file can be used there.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
    ~SqlitePreferenceStore() override;

    int32_t GetInt(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    bool SetInt(const std::string& key, int32_t value) override;
    bool SetString(const std::string& key, const std::string& value) override;

    // The connection, for tests that make the disk misbehave.
    SqliteDatabase& Database() { return *db_; }

private:
    SqlitePreferenceStore();
    bool Load(SqliteDatabase& db);
    bool Refused(const std::string& key, const char* kind, const std::string& error);

    std::shared_ptr<SqliteDatabase> db_;
    std::unique_ptr<PreferenceStore> values_;
};

// The store in the file at `path`, or one in memory (logged) when no file can be used there.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path);

// Where the game keeps its preferences: $XDG_DATA_HOME/kalova/prefs.db, or
// ~/.local/share/kalova/prefs.db; "" when neither folder is known.
std::string DefaultPreferencePath();

} // namespace engine

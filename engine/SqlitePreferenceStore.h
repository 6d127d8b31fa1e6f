#pragma once
// The preference store on disk: one SQLite file with one key-value table.
// Every value is also held in memory, loaded when the file is opened. A
// write the disk refuses still changes the value in memory (the player sees
// what they won, with the notice that it is not kept yet) and waits there:
// Refresh tries the waiting writes again, at most every kRetryInterval, and
// closing the store tries once more. Reads come from memory alone. Another copy of
// the game may write the same file: Refresh asks SQLite whether the file
// changed since (PRAGMA data_version, a counter in shared memory, no disk
// access) and reloads the values if it did; every change refreshes first.
#include "engine/PreferenceStore.h"

#include <chrono>
#include <map>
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
    [[nodiscard]] bool SetInt(const std::string& key, int32_t value) override;
    [[nodiscard]] bool SetString(const std::string& key, const std::string& value) override;
    [[nodiscard]] bool Change(const ChangeFunction& change) override;
    void Refresh() override;
    // That of the values in memory: a reload after another copy's change is a store of new values.
    uint64_t Revision() const override { return values_->Revision(); }

    // The connection, for tests that make the disk misbehave.
    SqliteDatabase& Database() { return *db_; }

private:
    SqlitePreferenceStore();
    struct Refusal {
        std::string error;
        bool diskFailed = false;
    };
    bool Load(SqliteDatabase& db);
    bool Write(const std::string& key, const StagedPreferences::Value& value, Refusal& refusal);
    bool Set(const std::string& key, const StagedPreferences::Value& value);
    bool Refused(const std::string& what, const Refusal& refusal);
    void ReloadIfChanged();
    // Writes every waiting one in one change; true once none waits.
    bool KeepWaiting();

    std::shared_ptr<SqliteDatabase> db_;
    std::unique_ptr<PreferenceStore> values_;
    int64_t dataVersion_ = -1;
    // The writes the disk refused, newest of each key, over this store.
    std::unique_ptr<StagedPreferences> waiting_;
    std::chrono::steady_clock::time_point lastTry_;
};

// The store in the file at `path`, or one in memory (logged) when no file can be used there.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path);

// Why `path` cannot hold the player's profile, or "" when it can: what
// SqliteDatabase::Refusal refuses, and any database that is not a profile.
// A profile carries the game's application id in its header (the store
// sets it); one of an earlier build, without the id, is known by its exact
// tables. The game must not add its tables to anything else.
std::string PreferenceFileRefusal(const std::string& path);

// A consistent copy of the profile at `source` made as BackUpDatabase makes
// one, in which the string preferences named in `strings` hold the values
// given there; false, with the reason, when it could not be made.
bool BackUpPreferenceFile(const std::string& source, const std::string& target,
                          const std::map<std::string, std::string>& strings, std::string& error);

// Where the game keeps its preferences: $XDG_DATA_HOME/kalova/prefs.db, or
// ~/.local/share/kalova/prefs.db; "" when neither folder is known.
std::string DefaultPreferencePath();

} // namespace engine

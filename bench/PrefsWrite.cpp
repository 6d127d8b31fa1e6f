// What one durable preference write costs, next to the bare SQLite upsert it
// is made of (same journal settings, same disk, same run), so the figure
// tells the store's own overhead apart from the disk's flush.
//
//   prefs_write [FOLDER] [WRITES]    (defaults: the temp folder, 2000)
#include "engine/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    std::fprintf(stderr, "bare sqlite: %s: %s\n", sql, error ? error : "?");
    sqlite3_free(error);
    return false;
}

// The same table and statement as the store's, with nothing around them.
class BareUpsert {
public:
    explicit BareUpsert(const std::string& path) {
        ok_ = sqlite3_open(path.c_str(), &db_) == SQLITE_OK && Exec(db_, "PRAGMA journal_mode = WAL") &&
              Exec(db_, "PRAGMA synchronous = FULL") &&
              Exec(db_, "CREATE TABLE kv (key TEXT NOT NULL, kind TEXT NOT NULL, value NOT NULL, "
                        "PRIMARY KEY (key, kind)) WITHOUT ROWID") &&
              sqlite3_prepare_v2(db_,
                                 "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT (key, kind) DO UPDATE SET value = excluded.value",
                                 -1, &upsert_, nullptr) == SQLITE_OK;
    }
    ~BareUpsert() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    bool Ok() const { return ok_; }
    bool Write(const std::string& key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 3, value);
        const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        return done;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool ok_ = false;
};

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    const int writes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    std::string pattern = (base / "kalova-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("prefs_write: cannot make a scratch folder");
        return 1;
    }
    const fs::path folder = pattern;

    int status = 0;
    {
        auto store = engine::SqlitePreferenceStore::Open((folder / "prefs.db").string());
        BareUpsert bare((folder / "bare.db").string());
        if (!store || !bare.Ok()) {
            std::fprintf(stderr, "prefs_write: cannot open the databases in %s\n", folder.c_str());
            status = 1;
        } else {
            // Alternating the two spreads the disk's moods over both alike.
            std::vector<double> storeMs, bareMs;
            for (int i = -50; i < writes; ++i) { // the first 50 of each warm up
                const std::string key = "scoreChoice_" + std::to_string((i + 50) % 50);
                auto t0 = Clock::now();
                const bool stored = store->SetInt(key, i);
                auto t1 = Clock::now();
                const bool wrote = bare.Write(key, i);
                auto t2 = Clock::now();
                if (!stored || !wrote) {
                    std::fprintf(stderr, "prefs_write: write %d failed\n", i);
                    status = 1;
                    break;
                }
                if (i < 0) continue;
                storeMs.push_back(Milliseconds(t1 - t0));
                bareMs.push_back(Milliseconds(t2 - t1));
            }
            if (status == 0) {
                const double storeMedian = Median(storeMs), bareMedian = Median(bareMs);
                std::printf("preference write: %.3f ms (bare sqlite upsert: %.3f ms, ratio %.2f)\n", storeMedian,
                            bareMedian, storeMedian / bareMedian);
                std::printf("median of %d writes each, in %s\n", writes, folder.c_str());
            }
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}

// What one durable preference write costs, next to the bare SQLite upsert it
// is made of (same journal settings, same disk, same run), so the figure
// tells the store's own overhead apart from the disk's flush. Two kinds of
// write are timed: a plain set, and a change (read, add, write as one
// transaction that holds the file's write lock, as coins and chests are
// changed). Each round runs the three in a new random order. Then reads:
// each asks SQLite whether another copy changed the file before it answers
// from memory, timed beside the same read from a store held only in memory.
//
//   prefs_write [FOLDER] [WRITES]    (defaults: the temp folder, 2000)
#include "engine/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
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
            std::mt19937 shuffle(std::random_device{}());
            std::vector<double> setMs, changeMs, bareMs;
            for (int i = -50; i < writes && status == 0; ++i) { // the first 50 rounds warm up
                const std::string key = "scoreChoice_" + std::to_string((i + 50) % 50);
                bool ok[3] = {};
                double ms[3] = {};
                int order[3] = {0, 1, 2};
                std::shuffle(order, order + 3, shuffle);
                for (int side : order) {
                    const auto t0 = Clock::now();
                    if (side == 0) ok[0] = store->SetInt(key, i);
                    if (side == 1)
                        ok[1] = store->Change(
                            [](engine::PreferenceStore& s) { return s.SetInt("userCoin", s.GetInt("userCoin") + 1); });
                    if (side == 2) ok[2] = bare.Write(key, i);
                    ms[side] = Milliseconds(Clock::now() - t0);
                }
                if (!ok[0] || !ok[1] || !ok[2]) {
                    std::fprintf(stderr, "prefs_write: round %d failed\n", i);
                    status = 1;
                }
                if (i < 0) continue;
                setMs.push_back(ms[0]);
                changeMs.push_back(ms[1]);
                bareMs.push_back(ms[2]);
            }
            if (status == 0) {
                const double set = Median(setMs), change = Median(changeMs), floor = Median(bareMs);
                std::printf("preference set: %.3f ms, ratio %.2f to the bare sqlite upsert\n", set, set / floor);
                std::printf("preference change (read-add-write): %.3f ms, ratio %.2f\n", change, change / floor);
                std::printf("bare sqlite upsert: %.3f ms\n", floor);
                std::printf("medians of %d rounds, in %s\n", writes, folder.c_str());
            }
            // Reads in batches of 100, the file's and the memory store's in random order each round.
            auto memory = engine::MakeMemoryPreferenceStore();
            for (int n = 0; n < 50; ++n) memory->SetInt("scoreChoice_" + std::to_string(n), n);
            std::vector<double> fileReadUs, memoryReadUs;
            int64_t sum = 0;
            for (int round = 0; round < writes && status == 0; ++round) {
                engine::PreferenceStore* sides[2] = {store.get(), memory.get()};
                if (shuffle() % 2) std::swap(sides[0], sides[1]);
                for (engine::PreferenceStore* side : sides) {
                    const auto t0 = Clock::now();
                    for (int n = 0; n < 100; ++n) sum += side->GetInt("scoreChoice_" + std::to_string(n % 50));
                    (side == store.get() ? fileReadUs : memoryReadUs)
                        .push_back(Milliseconds(Clock::now() - t0) * 1000 / 100);
                }
            }
            if (status == 0)
                std::printf("preference read: %.2f us (from memory alone: %.2f us; checksum %lld)\n",
                            Median(fileReadUs), Median(memoryReadUs), (long long)sum);
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}

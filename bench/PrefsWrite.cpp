// What one durable preference write costs, next to the bare SQLite upsert it
// is made of (same journal settings, same disk, same run), so the figure
// tells the store's own overhead apart from the disk's flush. Two kinds of
// write are timed: a plain set, and a change (read, add, write as one
// transaction that holds the file's write lock, as coins and chests are
// changed). An answer is timed too: the answer writer's commit of one answer
// (its row and its journal's committed number, one transaction on the
// writer's connection, synchronous=NORMAL), next to a bare insert of the same
// row with those settings. Each round runs the five in a new random order. Then what the
// game thread pays: recording an answer (a copy into the journal's mapped
// pages), a read (from memory alone), and the idle poll that asks whether
// another copy changed the file (PRAGMA data_version).
//
//   prefs_write [FOLDER] [WRITES]    (defaults: the temp folder, 2000)
#include "engine/SqliteDatabase.h"
#include "engine/SqlitePreferenceStore.h"
#include "progress/AnswerLog.h"
#include "progress/AnswerLogTables.h"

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

// The answer log's table and insert, with nothing around them: one statement in its own transaction.
class BareAnswerInsert {
public:
    explicit BareAnswerInsert(const std::string& path) {
        ok_ = sqlite3_open(path.c_str(), &db_) == SQLITE_OK && Exec(db_, "PRAGMA journal_mode = WAL") &&
              Exec(db_, "PRAGMA synchronous = NORMAL") && Exec(db_, kalova::answer_log_sql::kSchema.c_str()) &&
              sqlite3_prepare_v2(db_, kalova::answer_log_sql::kInsert.c_str(), -1, &insert_, nullptr) == SQLITE_OK;
    }
    ~BareAnswerInsert() {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }
    bool Ok() const { return ok_; }
    bool Write(int n) {
        // time, screen, player, mode, level, form, operands, question, expected, given, correct, ms, practice
        sqlite3_bind_int64(insert_, 1, 1767225600 + n);
        for (int i : {2, 4, 5, 6, 13}) sqlite3_bind_int64(insert_, i, 0);
        sqlite3_bind_text(insert_, 3, "Sari", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert_, 7, "12 7", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert_, 8, "12+7", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert_, 9, "19", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert_, 10, "19", -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert_, 11, 1);
        sqlite3_bind_int64(insert_, 12, 2300);
        const bool done = sqlite3_step(insert_) == SQLITE_DONE;
        sqlite3_reset(insert_);
        return done;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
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
        const std::string prefs = (folder / "prefs.db").string();
        auto store = engine::SqlitePreferenceStore::Open(prefs);
        BareUpsert bare((folder / "bare.db").string());
        BareAnswerInsert bareNormal((folder / "bare-answer.db").string());
        auto tables = engine::SqliteDatabase::Open(prefs, kalova::answer_log_sql::kSchema,
                                                   [](engine::SqliteDatabase&) { return true; });
        auto writer = engine::SqliteDatabase::OpenWorker(prefs);
        if (!store || !bare.Ok() || !bareNormal.Ok() || !tables || !writer) {
            std::fprintf(stderr, "prefs_write: cannot open the databases in %s\n", folder.c_str());
            status = 1;
        } else {
            kalova::AnswerRecord answer;
            answer.event.player = "Sari";
            answer.event.question = "12+7";
            answer.event.expected = answer.event.given = "19";
            answer.event.correct = true;
            answer.event.milliseconds = 2300;
            auto commitAnswer = [&](int64_t sequence) {
                std::string error;
                return writer->Run("BEGIN IMMEDIATE") && kalova::answer_log_sql::Insert(*writer, answer, error) &&
                       kalova::answer_log_sql::MarkCommitted(*writer, 0, sequence, error) && writer->Run("COMMIT");
            };
            std::mt19937 shuffle(std::random_device{}());
            std::vector<double> setMs, changeMs, bareMs, answerMs, bareNormalMs;
            for (int i = -50; i < writes && status == 0; ++i) { // the first 50 rounds warm up
                const std::string key = "scoreChoice_" + std::to_string((i + 50) % 50);
                bool ok[5] = {};
                double ms[5] = {};
                int order[5] = {0, 1, 2, 3, 4};
                std::shuffle(order, order + 5, shuffle);
                for (int side : order) {
                    const auto t0 = Clock::now();
                    if (side == 0) ok[0] = store->SetInt(key, i);
                    if (side == 1)
                        ok[1] = store->Change(
                            [](engine::PreferenceStore& s) { return s.SetInt("userCoin", s.GetInt("userCoin") + 1); });
                    if (side == 2) ok[2] = bare.Write(key, i);
                    if (side == 3) ok[3] = commitAnswer(i + 51);
                    if (side == 4) ok[4] = bareNormal.Write(i);
                    ms[side] = Milliseconds(Clock::now() - t0);
                }
                if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || !ok[4]) {
                    std::fprintf(stderr, "prefs_write: round %d failed\n", i);
                    status = 1;
                }
                if (i < 0) continue;
                setMs.push_back(ms[0]);
                changeMs.push_back(ms[1]);
                bareMs.push_back(ms[2]);
                answerMs.push_back(ms[3]);
                bareNormalMs.push_back(ms[4]);
            }
            if (status == 0) {
                const double set = Median(setMs), change = Median(changeMs), floor = Median(bareMs);
                const double committed = Median(answerMs), normalFloor = Median(bareNormalMs);
                std::printf("preference set: %.3f ms, ratio %.2f to the bare sqlite upsert\n", set, set / floor);
                std::printf("preference change (read-add-write): %.3f ms, ratio %.2f\n", change, change / floor);
                std::printf("bare sqlite upsert: %.3f ms\n", floor);
                std::printf("answer commit (the writer's transaction): %.3f ms, ratio %.2f to the bare upsert, %.2f to "
                            "a bare insert of its row with the writer's settings (%.3f ms)\n",
                            committed, committed / floor, committed / normalFloor, normalFloor);
                std::printf("medians of %d rounds, in %s\n", writes, folder.c_str());
            }
            {
                // The game thread's part of an answer, with the log's writer running beside it.
                auto log = kalova::AnswerLog::Open(prefs);
                std::vector<double> recordUs;
                for (int n = 0; log && n < 2000; ++n) {
                    const auto t0 = Clock::now();
                    log->Record(answer.event);
                    recordUs.push_back(Milliseconds(Clock::now() - t0) * 1000);
                    if (n % 100 == 99) log->WaitWritten(2000);
                }
                if (!recordUs.empty())
                    std::printf("answer recorded on the game thread: %.2f us median (journal copy), ratio %.4f to "
                                "the bare upsert\n",
                                Median(recordUs), Median(recordUs) / 1000 / Median(bareMs));
            }
            {
                std::vector<double> pollUs;
                for (int n = 0; n < writes; ++n) {
                    const auto t0 = Clock::now();
                    store->Refresh();
                    pollUs.push_back(Milliseconds(Clock::now() - t0) * 1000);
                }
                std::printf("idle poll for another copy's changes (nothing changed): %.2f us median\n", Median(pollUs));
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
                std::printf("preference read: %.2f us (a store held only in memory: %.2f us; checksum %lld)\n",
                            Median(fileReadUs), Median(memoryReadUs), (long long)sum);
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}

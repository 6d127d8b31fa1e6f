#pragma once
// Writes the answer log off the game thread: a thread of its own with its
// own connection to the profile's file. Answers queued by the game are
// committed in batches as soon as the thread wakes, and the log is kept
// within its limit of rows by folding the oldest into daily totals.
//
// Before it writes, the thread reads the facts of everything stored, so the
// game never waits for the file at start.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "progress/AnswerRecord.h"

namespace engine {
class SqliteDatabase;
}

namespace kalova {

class AnswerLogWriter {
public:
    // `path` is a file whose tables are already set up.
    AnswerLogWriter(std::string path, int64_t rowLimit);
    // Writes what is queued, then ends the thread.
    ~AnswerLogWriter();
    AnswerLogWriter(const AnswerLogWriter&) = delete;
    AnswerLogWriter& operator=(const AnswerLogWriter&) = delete;

    void Add(AnswerRecord record);
    // Blocks until every answer added so far is committed (or refused by the
    // file, logged); false when `timeout` passed first.
    bool WaitWritten(std::chrono::milliseconds timeout);
    // The facts of what the file held at start; waits for them, and hands them over once.
    std::vector<AnswerFact> TakeStoredFacts();

private:
    void Run();
    void LoadFacts(engine::SqliteDatabase& db);
    void Write(engine::SqliteDatabase& db, const std::vector<AnswerRecord>& batch);
    void Fold(engine::SqliteDatabase& db, int64_t count);

    const std::string path_;
    const int64_t rowLimit_;
    int64_t rows_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_, written_;
    std::deque<AnswerRecord> queue_;
    uint64_t added_ = 0, done_ = 0;
    bool stopping_ = false;

    std::promise<std::vector<AnswerFact>> storedPromise_;
    std::future<std::vector<AnswerFact>> stored_;
    std::thread thread_;
};

} // namespace kalova

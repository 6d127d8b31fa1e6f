#pragma once
// Writes the answer log off the game thread: a thread of its own with its
// own connection to the profile's file. Answers queued by the game are
// committed in batches as soon as the thread wakes; when nothing is queued,
// the log is brought back within its limit of rows by folding the oldest
// into daily totals, in short steps, so an answer never waits behind a fold.
//
// Each answer is also appended to this process's journal as it is queued, so
// it survives a kill before its commit. Where there is no journal, an answer
// is committed at once. A commit the disk refuses (full, failing, locked too
// long) keeps its answers queued, tells the player once, and is tried again
// a little later. Before it writes, the thread puts into the file what copies
// that are gone left in their journals, then reads the facts of everything
// stored, so the game never waits for the file at start.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "progress/AnswerJournal.h"
#include "progress/AnswerRecord.h"

namespace engine {
class SqliteDatabase;
}

namespace kalova {

class AnswerLogWriter {
public:
    // `path` is a file whose tables are already set up.
    AnswerLogWriter(std::string path, int64_t rowLimit);
    // Writes what is queued and folds what is past the limit, then ends the thread.
    ~AnswerLogWriter();
    AnswerLogWriter(const AnswerLogWriter&) = delete;
    AnswerLogWriter& operator=(const AnswerLogWriter&) = delete;

    void Add(AnswerRecord record);
    // Blocks until what copies that are gone left is in the file and every
    // answer added so far is committed; false when `timeout` passed first.
    bool WaitWritten(std::chrono::milliseconds timeout);
    // True once TakeStoredFacts would not wait.
    bool StoredFactsReady() const;
    // The facts of what the file held at start; waits for them, and hands them over once.
    std::vector<AnswerFact> TakeStoredFacts();

private:
    struct Queued {
        int64_t sequence = 0; // in the journal; 0 when it is not there
        AnswerRecord record;
    };
    void Run();
    // Replays what copies that are gone left, reads the stored facts, and opens this process's journal.
    void OpenJournal(engine::SqliteDatabase* db);
    // Under mutex_: into the journal, numbered; false when it did not take it.
    bool Journal(Queued& answer);
    void LoadFacts(engine::SqliteDatabase& db);
    bool Write(engine::SqliteDatabase& db, const std::vector<Queued>& batch);
    // False (logged) when the file refused it.
    bool Fold(engine::SqliteDatabase& db, int64_t count);

    const std::string path_;
    const int64_t rowLimit_;
    int64_t rows_ = 0;
    bool foldRefused_ = false; // until the next write succeeds
    AnswerJournal journal_;    // the thread's alone until `started_`, then under mutex_ (answers wait for it)
    bool journalKept_ = false; // it holds answers the file refused
    int64_t nextSequence_ = 1;

    std::mutex mutex_;
    std::condition_variable wake_, written_;
    std::deque<Queued> queue_;
    uint64_t added_ = 0, done_ = 0;
    bool started_ = false, stopping_ = false; // started: the journal is open and what was left replayed

    std::promise<std::vector<AnswerFact>> storedPromise_;
    std::future<std::vector<AnswerFact>> stored_;
    std::thread thread_;
};

} // namespace kalova

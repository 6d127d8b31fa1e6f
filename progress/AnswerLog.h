#pragma once
// The answer log of the profile: every answer given on this device, kept in
// a table of its own in the preference store's file. Recording costs the
// game thread one append to this process's journal beside the file (so an
// answer whose result the player has seen survives the process being
// killed); a writer thread commits it to the database at once, and first
// puts into the database what copies that are gone left in their journals.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "progress/AnswerRecord.h"

namespace engine {
class SqliteDatabase;
}

namespace kalova {

class AnswerLogWriter;

class AnswerLog {
public:
    static constexpr int64_t kRowLimit = 200000;

    // The log in the profile's file at `path`; nullptr (logged) when none can be kept there.
    static std::unique_ptr<AnswerLog> Open(const std::string& path, int64_t rowLimit = kRowLimit);
    ~AnswerLog();

    // The log the game records into; nullptr when there is none (tests, no file).
    static AnswerLog* Current();
    // Makes `log` the current one, recording every published answer but a
    // duel answer of another of the device's players, which goes to theirs.
    static void SetCurrent(std::unique_ptr<AnswerLog> log);
    // Stops recording and hands the current log back (benchmarks compare play without it).
    static std::unique_ptr<AnswerLog> TakeCurrent();

    // Stamps the answer with the wall clock and queues it.
    void Record(const AnswerEvent& event);
    // Until what was recorded so far is committed; false after `ms` milliseconds.
    bool WaitWritten(int ms = 250);

    // The facts of every answer: those stored at start and those recorded since.
    // The first call waits until the stored ones are read.
    const std::vector<AnswerFact>& Facts();
    // True once Facts() would not wait.
    bool FactsReady() const;

    struct Miss {
        engine::LocalSeconds time = 0;
        std::string player, question, expected, given;
        QuestionMode mode = QuestionMode::Choice;
        int form = -1; // none for a memorize string or a network client's question
        std::vector<int> operands;
    };
    // The most recent wrong answers, newest first.
    std::vector<Miss> RecentMisses(int count);
    // Every kept answer, oldest first (the folded ones are totals, not answers).
    // False when the file could not be read to the end.
    bool ForEachAnswer(const std::function<void(const AnswerRecord&)>& visit);

    // The answers of one day, player, mode, level and form that were folded
    // into one row to keep the file small; their time is the median.
    struct DailyTotal {
        int32_t day = 0;
        std::string player;
        QuestionMode mode = QuestionMode::Choice;
        int level = 0;
        int form = -1;
        int64_t answers = 0, right = 0;
        int32_t medianMs = 0;
    };
    // Every daily total, oldest first; false when the file could not be read to the end.
    bool ForEachDailyTotal(const std::function<void(const DailyTotal&)>& visit);

private:
    AnswerLog() = default;

    std::shared_ptr<engine::SqliteDatabase> db_;
    std::unique_ptr<AnswerLogWriter> writer_;
    std::vector<AnswerFact> facts_;
    std::vector<AnswerFact> recorded_; // before the stored facts arrived
    bool factsLoaded_ = false;
};

} // namespace kalova

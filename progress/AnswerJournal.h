#pragma once
// The answers not yet committed to the profile's database, in a small file
// beside it. The game thread copies each answer into the file's pages,
// mapped into memory, before the answer's result is shown: no system call,
// and the pages belong to the file, so they reach the disk even when the
// process is killed. The file holds lines of text; zeros past the last line.
//
// Each running copy of the game has a journal of its own ("<profile>-answers-N"),
// held with a lock for as long as it runs, so no other copy ever empties or
// shortens a file that is mapped. A journal whose lock is free belongs to a
// copy that is gone: the next copy to start puts what it left into the
// database. Every line carries the journal's sequence number of the answer,
// and the database keeps the last number it committed of each journal, so a
// replay skips exactly what is already there and keeps genuine repeats.
//
// The file's room is reserved on the disk before it is mapped; where it
// cannot be (a full disk, a quota), there is no journal and answers go
// straight to the database. A mapped page therefore never lacks its block.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "progress/AnswerRecord.h"

namespace kalova {

class AnswerJournal {
public:
    struct Entry {
        int64_t sequence = 0; // 0: a line of an earlier build, which had none
        AnswerRecord record;
    };
    // Copies of the game on one profile at once, each with its journal; more have none.
    static constexpr int kJournals = 16;

    // The journals of the database at `databasePath`.
    explicit AnswerJournal(const std::string& databasePath);
    ~AnswerJournal();
    AnswerJournal(const AnswerJournal&) = delete;
    AnswerJournal& operator=(const AnswerJournal&) = delete;

    // Hands each journal left by a copy that is gone to `replay` (which puts
    // its entries into the database), oldest entry first, empties those it
    // accepted, and takes a journal for this process. False (logged) when
    // this process has none: every journal is held or the folder takes no file.
    using Replay = std::function<bool(int journal, const std::vector<Entry>& entries)>;
    bool Claim(const Replay& replay);
    // Reserves the room of the journal taken on the disk and maps it (a few
    // milliseconds, kept off the game thread). False (logged) when the disk
    // has no room for it: there is then no journal.
    bool Reserve();
    // The number of this process's journal; -1 before Claim or without one.
    int Number() const { return number_; }

    // One line a record; false when there is no journal or it is full.
    bool Append(int64_t sequence, const AnswerRecord& record);
    // Everything appended is committed: the room is used again.
    void Clear();

    static std::string Encode(int64_t sequence, const AnswerRecord& record);
    static bool Decode(const std::string& line, Entry& entry);
    // The entries of `text`, as a journal file holds them; lines that cannot be read are left out.
    static std::vector<Entry> Parse(const std::string& text);

private:
    std::string FileOf(int journal) const;

    std::string databasePath_;
    int number_ = -1;
    int fd_ = -1;
    char* pages_ = nullptr;
    size_t used_ = 0;
    bool complained_ = false;
};

} // namespace kalova

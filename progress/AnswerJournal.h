#pragma once
// The answers not yet committed to the profile's database, in a small file
// beside it. The game thread copies each answer into the file's pages,
// mapped into memory, before the answer's result is shown: no system call,
// and the pages belong to the file, so they reach the disk even when the
// process is killed. The writer thread empties the file once everything in
// it is committed, and the next start puts whatever a kill left in it into
// the database. The file holds lines of text; zeros past the last line.
#include <string>
#include <vector>
#include "progress/AnswerRecord.h"

namespace kalova {

class AnswerJournal {
public:
    // The journal of the database at `databasePath`.
    explicit AnswerJournal(const std::string& databasePath);
    ~AnswerJournal();
    AnswerJournal(const AnswerJournal&) = delete;
    AnswerJournal& operator=(const AnswerJournal&) = delete;

    // Makes the file ready for appends (sized, allocated, mapped): a few
    // milliseconds, kept off the game thread. Append does it when it must.
    bool Prepare();
    // One line a record; false (logged once) when the file cannot take it.
    bool Append(const AnswerRecord& record);
    void Clear();
    // The records of the file, oldest first; lines that cannot be read are left out.
    std::vector<AnswerRecord> Read() const;

    static std::string Encode(const AnswerRecord& record);
    static bool Decode(const std::string& line, AnswerRecord& record);

private:
    std::string path_;
    int fd_ = -1;
    char* pages_ = nullptr;
    size_t used_ = 0;
    bool complained_ = false;
};

} // namespace kalova

#pragma once
// The answers not yet committed to the profile's database, in a small file
// beside it. The game thread appends each answer with one write before the
// answer's result is shown, which costs microseconds and survives the
// process being killed; the writer thread empties the file once everything
// in it is committed, and the next start puts whatever a kill left in it
// into the database.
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
    bool complained_ = false;
};

} // namespace kalova

/*
 * Appends answers as tab-separated lines to a fixed-size file mapped into memory, and reads them
 * back. Append runs Prepare, which maps the file once, then copies the line from Encode to used_
 * and moves used_ past it. Read needs no mapping: it opens the file by its path and hands each
 * finished line to Decode. Nothing here locks, so callers must keep Prepare, Append and Clear from
 * overlapping, as the writer does with its mutex.
 */
#include "progress/AnswerJournal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/mman.h>
#include <unistd.h>
#include "engine/Log.h"

namespace kalova {
namespace {

// One time, four numbers, five texts and three numbers: 1 + 4 + 5 + 3. A field added to Encode
// changes this count and the positions in Decode.
constexpr int kFields = 13;
// Room for thousands of answers: the writer empties it within a second or two.
constexpr size_t kCapacity = size_t(4) << 20;

// Tabs, line breaks and backslashes of a text written as \t, \n, \r and \\.
void Put(std::string& line, const std::string& text) {
    // With these four escaped, a raw tab can only separate fields and a raw line break can only
    // end a record.
    for (char c : text) {
        switch (c) {
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        case '\\': line += "\\\\"; break;
        default: line += c;
        }
    }
}

void Put(std::string& line, int64_t n) { line += std::to_string(n); }

std::string Unescape(const std::string& field) {
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash that ends the field has nothing to escape and is kept.
        if (field[i] != '\\' || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        const char c = field[++i];
        // An escaped character other than t, n and r stands for itself, which turns a doubled
        // backslash into one.
        text += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return text;
}

bool Number(const std::string& field, int64_t& n) {
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
    // The number must fill the whole field: an empty field, 12x or a value beyond 64 bits is
    // refused.
    return ec == std::errc() && end == field.data() + field.size();
}

std::vector<int> Operands(const std::string& text) {
    std::vector<int> numbers;
    for (size_t at = 0; at < text.size();) {
        const size_t blank = text.find(' ', at);
        int64_t n = 0;
        // In "3 4 12" the pieces start at 0, 2 and 4; the last finds no blank, and substr stops at
        // the end of the text. An empty piece between two blanks is skipped.
        if (Number(text.substr(at, blank - at), n)) numbers.push_back(int(n));
        at = blank == std::string::npos ? text.size() : blank + 1;
    }
    return numbers;
}

} // namespace

AnswerJournal::AnswerJournal(const std::string& databasePath) : path_(databasePath + "-answers") {}

AnswerJournal::~AnswerJournal() {
    if (pages_) munmap(pages_, kCapacity);
    if (fd_ >= 0) close(fd_);
}

// The file at its full size, its blocks allocated and its pages mapped, so
// that an append only copies bytes.
bool AnswerJournal::Prepare() {
    if (pages_) return true;
    if (fd_ >= 0) return false; // tried and failed already
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // fd_ is still -1 here, so a later call tries to open again; a failure further down is final.
    if (fd_ < 0) return false;
    std::string left; // what a killed session left, kept in front
    {
        std::ifstream in(path_, std::ios::binary);
        std::getline(in, left, '\0');
    }
    // The file needs its full length before it is used through the mapping: touching a page beyond
    // the end of the file raises a signal. Where blocks cannot be reserved, only the length is
    // set.
    if (posix_fallocate(fd_, 0, off_t(kCapacity)) != 0 && ftruncate(fd_, off_t(kCapacity)) != 0) return false;
    void* pages = mmap(nullptr, kCapacity, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (pages == MAP_FAILED) return false;
    pages_ = static_cast<char*>(pages);
    // Past the lines, the file holds zeros: emptied by a cut to length 0, then allocated.
    used_ = std::min(left.size(), kCapacity);
    return true;
}

std::string AnswerJournal::Encode(const AnswerRecord& r) {
    const AnswerEvent& e = r.event;
    const std::string operands = OperandText(e.operands);
    std::string line;
    Put(line, r.time);
    for (int64_t n : {int64_t(e.screen), int64_t(ToInt(e.mode)), int64_t(e.level), int64_t(e.form)}) {
        line += '\t';
        Put(line, n);
    }
    for (const std::string* text : {&e.player, &operands, &e.question, &e.expected, &e.given}) {
        line += '\t';
        Put(line, *text);
    }
    for (int64_t n : {int64_t(e.correct), e.milliseconds, int64_t(e.practice)}) {
        line += '\t';
        Put(line, n);
    }
    return line + '\n';
}

bool AnswerJournal::Decode(const std::string& line, AnswerRecord& r) {
    std::vector<std::string> fields;
    for (size_t at = 0;;) {
        const size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos) break;
        at = tab + 1;
    }
    if (fields.size() != kFields) return false;
    int64_t n[8];
    // Field positions of the numbers: n[5] comes from field 10 (correct), n[6] from 11
    // (milliseconds), n[7] from 12 (practice).
    const int numeric[8] = {0, 1, 2, 3, 4, 10, 11, 12};
    for (int i = 0; i < 8; ++i)
        if (!Number(fields[size_t(numeric[i])], n[i])) return false;
    const auto mode = QuestionModeFrom(int(n[2]));
    // The last check before r is written, so a refused line leaves r as it was.
    if (!mode || n[1] < 0 || n[1] > 2) return false;
    r.time = n[0];
    r.event.screen = AnswerScreen(n[1]);
    r.event.mode = *mode;
    r.event.level = int(n[3]);
    r.event.form = int(n[4]);
    r.event.player = Unescape(fields[5]);
    r.event.operands = Operands(fields[6]);
    r.event.question = Unescape(fields[7]);
    r.event.expected = Unescape(fields[8]);
    r.event.given = Unescape(fields[9]);
    r.event.correct = n[5] != 0;
    r.event.milliseconds = n[6];
    r.event.practice = n[7] != 0;
    return true;
}

bool AnswerJournal::Append(const AnswerRecord& record) {
    if (!Prepare() && !complained_) {
        engine::Log::Write("answer log: " + path_ + " cannot be used (" + std::strerror(errno) + ")");
        complained_ = true;
    }
    const std::string line = Encode(record);
    if (pages_ && used_ + line.size() <= kCapacity) {
        // A kill between two bytes leaves a line without its end, which is left out when read.
        std::memcpy(pages_ + used_, line.data(), line.size());
        used_ += line.size();
        return true;
    }
    if (pages_ && !complained_) engine::Log::Write("answer log: " + path_ + " is full until the writer catches up");
    complained_ = true;
    // AnswerLogWriter::Add queues the record for the database despite this result; it only lacks a
    // copy that outlives a kill.
    return false;
}

void AnswerJournal::Clear() {
    if (pages_) {
        std::memset(pages_, 0, used_);
        used_ = 0;
        return;
    }
    // Replay comes this way, with a journal it never mapped and before the writer maps the file.
    // Cutting a file that is mapped would leave its pages without backing.
    if (truncate(path_.c_str(), 0) != 0 && errno != ENOENT)
        engine::Log::Write("answer log: " + path_ + " cannot be emptied (" + std::strerror(errno) + ")");
}

std::vector<AnswerRecord> AnswerJournal::Read() const {
    std::vector<AnswerRecord> records;
    std::string text;
    {
        std::ifstream in(path_, std::ios::binary);
        std::getline(in, text, '\0');
    }
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) break; // a last line without its end was cut short
        AnswerRecord r;
        if (Decode(text.substr(at, end - at), r)) records.push_back(std::move(r));
        at = end + 1;
    }
    return records;
}

} // namespace kalova

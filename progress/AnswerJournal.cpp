#include "progress/AnswerJournal.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>
#include "engine/Log.h"

namespace kalova {
namespace {

// A record's fields; a line of an earlier build has all but the sequence number.
constexpr int kFields = 14;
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

bool ParseNumber(const std::string& field, int64_t& n) {
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
    return ec == std::errc() && end == field.data() + field.size();
}

std::vector<int> Operands(const std::string& text) {
    std::vector<int> numbers;
    for (size_t at = 0; at < text.size();) {
        const size_t blank = text.find(' ', at);
        int64_t n = 0;
        if (ParseNumber(text.substr(at, blank - at), n)) numbers.push_back(int(n));
        at = blank == std::string::npos ? text.size() : blank + 1;
    }
    return numbers;
}

// Gives a journal's blocks back to the disk; only the holder of its lock may.
void Shorten(int fd, const std::string& path) {
    if (ftruncate(fd, 0) != 0) engine::Log::Write("answer log: " + path + " keeps its room (" + std::strerror(errno) + ")");
}

// What the file holds up to its first zero.
std::string ReadText(int fd) {
    std::string text;
    char chunk[65536];
    for (off_t at = 0;;) {
        const ssize_t got = pread(fd, chunk, sizeof chunk, at);
        if (got <= 0) break;
        const char* zero = static_cast<const char*>(std::memchr(chunk, '\0', size_t(got)));
        text.append(chunk, zero ? size_t(zero - chunk) : size_t(got));
        if (zero) break;
        at += got;
    }
    return text;
}

} // namespace

AnswerJournal::AnswerJournal(const std::string& databasePath) : databasePath_(databasePath) {}

AnswerJournal::~AnswerJournal() {
    if (pages_) munmap(pages_, kCapacity);
    if (fd_ < 0) return;
    // Nothing left to keep: the room goes back to the disk. The lock goes with the descriptor.
    if (used_ == 0) Shorten(fd_, FileOf(number_));
    close(fd_);
}

std::string AnswerJournal::FileOf(int journal) const {
    return databasePath_ + "-answers" + (journal < 0 ? "" : "-" + std::to_string(journal));
}

bool AnswerJournal::Claim(const Replay& replay) {
    // The one journal of an earlier build, shared by every copy: removed, not
    // cut short, so a copy of that build that still maps it keeps its pages.
    if (const int fd = open(FileOf(-1).c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        const std::vector<Entry> left = Parse(ReadText(fd));
        close(fd);
        if (left.empty() || replay(-1, left)) unlink(FileOf(-1).c_str());
    }
    for (int n = 0; n < kJournals; ++n) {
        // Files are made only until this process has one; past that, only those left behind are looked at.
        const int fd = open(FileOf(n).c_str(), O_RDWR | O_CLOEXEC | (fd_ < 0 ? O_CREAT : 0), 0600);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) { // a running copy's
            close(fd);
            continue;
        }
        // Its copy is gone, and with this lock no other can come to it: it may be emptied.
        const std::vector<Entry> left = Parse(ReadText(fd));
        const bool kept = left.empty() || replay(n, left);
        if (kept && !left.empty()) Shorten(fd, FileOf(n));
        if (kept && fd_ < 0) {
            fd_ = fd;
            number_ = n;
        } else {
            close(fd); // what the database did not take waits for the next start
        }
    }
    if (fd_ >= 0) return true;
    engine::Log::Write("answer log: no journal of its own beside " + databasePath_ +
                       "; answers go straight to the database");
    return false;
}

// The file's blocks allocated before its pages are mapped: a write into a
// page that has no block behind it would kill the process (SIGBUS).
bool AnswerJournal::Reserve() {
    if (fd_ < 0) return false;
    const int reserved = posix_fallocate(fd_, 0, off_t(kCapacity));
    void* pages = reserved == 0 ? mmap(nullptr, kCapacity, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0) : MAP_FAILED;
    if (pages == MAP_FAILED) {
        engine::Log::Write("answer log: " + FileOf(number_) + " cannot be reserved (" +
                           std::strerror(reserved ? reserved : errno) + "); answers go straight to the database");
        Shorten(fd_, FileOf(number_));
        close(fd_);
        fd_ = number_ = -1;
        return false;
    }
    pages_ = static_cast<char*>(pages);
    used_ = 0;
    return true;
}

std::string AnswerJournal::Encode(int64_t sequence, const AnswerRecord& r) {
    const AnswerEvent& e = r.event;
    const std::string operands = OperandText(e.operands);
    std::string line;
    Put(line, sequence);
    for (int64_t n : {r.time, int64_t(e.screen), int64_t(ToInt(e.mode)), int64_t(e.level), int64_t(e.form)}) {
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

bool AnswerJournal::Decode(const std::string& line, Entry& entry) {
    std::vector<std::string> fields;
    for (size_t at = 0;;) {
        const size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos) break;
        at = tab + 1;
    }
    if (fields.size() == kFields - 1) fields.insert(fields.begin(), "0");
    if (fields.size() != kFields) return false;
    int64_t n[9];
    const int numeric[9] = {0, 1, 2, 3, 4, 5, 11, 12, 13};
    for (int i = 0; i < 9; ++i)
        if (!ParseNumber(fields[size_t(numeric[i])], n[i])) return false;
    const auto mode = QuestionModeFrom(int(n[3]));
    if (!mode || n[2] < 0 || n[2] > 2 || n[0] < 0) return false;
    AnswerRecord& r = entry.record;
    entry.sequence = n[0];
    r.time = n[1];
    r.event.screen = AnswerScreen(n[2]);
    r.event.mode = *mode;
    r.event.level = int(n[4]);
    r.event.form = int(n[5]);
    r.event.player = Unescape(fields[6]);
    r.event.operands = Operands(fields[7]);
    r.event.question = Unescape(fields[8]);
    r.event.expected = Unescape(fields[9]);
    r.event.given = Unescape(fields[10]);
    r.event.correct = n[6] != 0;
    r.event.milliseconds = n[7];
    r.event.practice = n[8] != 0;
    return true;
}

std::vector<AnswerJournal::Entry> AnswerJournal::Parse(const std::string& text) {
    std::vector<Entry> entries;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) break; // a last line without its end was cut short
        Entry entry;
        if (Decode(text.substr(at, end - at), entry)) entries.push_back(std::move(entry));
        at = end + 1;
    }
    return entries;
}

bool AnswerJournal::Append(int64_t sequence, const AnswerRecord& record) {
    if (!pages_) return false;
    const std::string line = Encode(sequence, record);
    if (used_ + line.size() <= kCapacity) {
        // A kill between two bytes leaves a line without its end, which is left out when read.
        std::memcpy(pages_ + used_, line.data(), line.size());
        used_ += line.size();
        return true;
    }
    if (!complained_) engine::Log::Write("answer log: " + FileOf(number_) + " is full until the writer catches up");
    complained_ = true;
    return false;
}

void AnswerJournal::Clear() {
    if (!pages_) return;
    std::memset(pages_, 0, used_);
    used_ = 0;
}

} // namespace kalova

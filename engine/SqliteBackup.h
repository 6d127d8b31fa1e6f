#pragma once
// One consistent copy of a store file, made with SQLite's online backup
// while other processes may be writing it: the copy holds every transaction
// committed before it began (those still in the -wal too) and none half.
// It is a single file (no -wal beside it), written under a temporary name
// and put in place only once complete, so a failed copy leaves the target
// as it was.
#include <functional>
#include <string>

struct sqlite3;

namespace engine {

// Changes the complete copy before it is checked and put in place, so the
// file that appears already holds them; false, with the reason, fails the copy.
using CopyAmendment = std::function<bool(sqlite3* copy, std::string& error)>;

// False, with the reason, when the copy could not be made.
bool BackUpDatabase(const std::string& source, const std::string& target, std::string& error,
                    const CopyAmendment& amend = {});

} // namespace engine

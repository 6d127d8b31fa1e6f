#pragma once
// A shim over SQLite's default file system that makes one chosen write,
// truncate or sync fail, as a full or failing disk would: the Nth of them
// counted from Arm(), with SQLITE_FULL or SQLITE_IOERR. Every connection
// the process opens afterwards goes through it (it becomes the default).
#include <cstdint>

namespace kalova::testing {

class FaultVfs {
public:
    enum class Fault { Full, IoError };
    // Registers the shim as the default file system, once per process.
    static void Install();
    // Counts writes, truncates and syncs from now on, and fails the `nth` (1-based; 0 fails none).
    static void Arm(int64_t nth, Fault fault);
    static void Disarm() { Arm(0, Fault::Full); }
    // The writes, truncates and syncs counted since Arm.
    static int64_t Count();
    // Whether the chosen one came and was failed.
    static bool Fired();
};

} // namespace kalova::testing

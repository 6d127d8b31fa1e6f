#pragma once
// The local wall-clock time. Game code asks this and never the system clock,
// so the driver can set the time and age a chest by an hour in a blink.
#include <cstdint>
#include <string>

namespace engine {

// Seconds since 1970-01-01 00:00:00 in local time (no time zone arithmetic:
// the game only ever compares and formats local times).
using LocalSeconds = int64_t;

struct LocalDateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class WallClock {
public:
    static LocalSeconds Now();
    // Real mode follows the system clock; a set clock starts at `start` and moves only with Advance.
    static void UseRealTime();
    static void SetNow(LocalSeconds start);
    static void Advance(double seconds);
    static bool IsSet();

    static LocalDateTime Split(LocalSeconds t);
    static LocalSeconds Join(const LocalDateTime& d);
    // "YYYY-MM-DD HH:MM:SS"
    static std::string Format(LocalSeconds t);
    // Parses "YYYY-MM-DD HH:MM:SS"; false when the text is not such a valid time.
    static bool Parse(const std::string& text, LocalSeconds& out);
    // The earliest time the game knows: what an unreadable stored time stands for.
    static constexpr LocalSeconds Earliest() { return -62135596800LL; } // 0001-01-01 00:00:00
};

} // namespace engine

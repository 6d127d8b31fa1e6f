/*
 * Times are plain counts of local seconds; Split and Join turn them into calendar fields and back
 * by way of a day number. Now answers from one shared state once a time has been set, and from the
 * system clock otherwise. Parse checks each field before it calls Join, because the date
 * arithmetic checks nothing itself.
 */
#include "engine/WallClock.h"
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
struct ClockState {
    bool set = false;
    double setNow = 0;
};
ClockState& State() {
    static ClockState s;
    return s;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds down where plain division would cut towards zero: year -1 falls in era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Days since 1 March: for 1 April the month term gives (153 * 1 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Leap days come out before the division, so the last day of a four-year stretch stays in its
    // year: 1460 gives 1459 / 365 = 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

LocalSeconds SystemLocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    LocalDateTime d{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    return WallClock::Join(d);
}
} // namespace

LocalSeconds WallClock::Now() { return State().set ? LocalSeconds(State().setNow) : SystemLocalNow(); }

void WallClock::UseRealTime() { State().set = false; }

void WallClock::SetNow(LocalSeconds start) {
    State().set = true;
    State().setNow = double(start);
}

void WallClock::Advance(double seconds) {
    // Fractions add up in the double, so two steps of 0.5 make a second; Now cuts off what is
    // left.
    if (State().set) State().setNow += seconds;
}

bool WallClock::IsSet() { return State().set; }

LocalDateTime WallClock::Split(LocalSeconds t) {
    // Rounds down, so that rest is never negative: t = -1 gives day -1 and rest 86399, which is
    // 23:59:59.
    int64_t days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    int64_t rest = t - days * 86400;
    LocalDateTime d;
    CivilFromDays(days, d.year, d.month, d.day);
    d.hour = int(rest / 3600);
    d.minute = int(rest % 3600 / 60);
    d.second = int(rest % 60);
    return d;
}

LocalSeconds WallClock::Join(const LocalDateTime& d) {
    return DaysFromCivil(d.year, unsigned(d.month), unsigned(d.day)) * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
}

std::string WallClock::Format(LocalSeconds t) {
    LocalDateTime d = Split(t);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return buf;
}

bool WallClock::Parse(const std::string& text, LocalSeconds& out) {
    LocalDateTime d;
    int consumed = 0;
    // %n does not count among the six fields. The length of 19 turns away shortened ones:
    // 2024-1-05 10:00:00 has 18 characters.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second,
                    &consumed) != 6 ||
        consumed != int(text.size()) || text.size() != 19)
        return false;
    // The month has to be tested before DaysInMonth uses it as an index.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 59 || d.hour < 0 || d.minute < 0 || d.second < 0)
        return false;
    out = Join(d);
    return true;
}

} // namespace engine

// The line a duel leaves in the history: the date with the hour on the 12-hour clock.
#include <gtest/gtest.h>
#include "duel/DuelRound.h"
#include "engine/WallClock.h"

namespace kalova {
namespace {

TEST(DuelHistoryLine, ShowsTheDayMonthYearAndTheTwelveHourTime) {
    struct Case {
        const char* now;
        const char* date;
    };
    const Case cases[] = {{"2026-03-07 21:05:00", "[07/03/2026 09:05]"}, {"2026-03-07 09:05:59", "[07/03/2026 09:05]"},
                          {"2026-12-31 00:30:00", "[31/12/2026 12:30]"}, {"2026-12-31 12:00:00", "[31/12/2026 12:00]"},
                          {"2027-01-01 23:59:00", "[01/01/2027 11:59]"}, {"2027-01-01 13:07:00", "[01/01/2027 01:07]"}};
    for (const Case& c : cases) {
        engine::LocalSeconds t;
        ASSERT_TRUE(engine::WallClock::Parse(c.now, t));
        EXPECT_EQ(DuelRound::HistoryLine(t, "Player1", "Player2", 2, 1),
                  std::string(c.date) + "<br>Player1 vs Player2 (2 : 1)")
            << c.now;
    }
}

} // namespace
} // namespace kalova

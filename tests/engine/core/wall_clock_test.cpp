/*
 * Checks wall clock text in both directions and the replacement of the time source. A WallTime
 * pairs an instant in UTC microseconds with an offset in seconds; the offset changes the text but
 * not the instant.
 */
#include "engine/core/wall_clock.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

constexpr int64_t kSecond = 1000000;

TEST(WallClock, LocalTextRoundTripsAndNamesTheSameInstantInAnyZone) {
    struct Case {
        const char* why;
        int64_t utcSeconds;
        int32_t offset;
        const char* text;
    };
    const Case cases[] = {
        {"the epoch", 0, 0, "1970-01-01 00:00:00+00:00"},
        {"Madrid in winter", 1798200000, 3600, "2026-12-25 13:00:00+01:00"},
        {"west of UTC crosses the day back", 1798200000, -8 * 3600, "2026-12-25 04:00:00-08:00"},
        {"half-hour zone", 1798200000, 5 * 3600 + 1800, "2026-12-25 17:30:00+05:30"},
        {"a leap day", 1709208000, 0, "2024-02-29 12:00:00+00:00"},
        {"before the epoch", -86400, 0, "1969-12-31 00:00:00+00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const WallTime t{c.utcSeconds * kSecond, c.offset};
        EXPECT_EQ(WallClock::FormatLocal(t), c.text);
        // The fallback of 7200 matches no row's offset, so using it in place of the written one
        // would fail here.
        const std::optional<WallTime> back = WallClock::ParseLocal(c.text, 7200);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->utcMicros, t.utcMicros);
        EXPECT_EQ(back->offsetSeconds, c.offset);
    }
}

TEST(WallClock, TextWithoutOffsetIsLocalAndBadTextIsRefused) {
    const std::optional<WallTime> local = WallClock::ParseLocal("2026-12-25 13:00:00.25", 3600);
    ASSERT_TRUE(local);
    // With the fallback of one hour, 13:00 local is 12:00 UTC, and the fraction .25 adds 250000
    // microseconds.
    EXPECT_EQ(local->utcMicros, 1798200000 * kSecond + 250000);
    // February 29 is refused because 2026 is not a leap year, and hour 24 is past the last valid
    // hour, 23.
    for (const char* bad :
         {"", "garbage", "2026-13-01 00:00:00", "2026-02-29 00:00:00", "2026-12-25 24:00:00",
          "2026-12-25 13:00:00+1", "2026-12-25 13:00:00 extra", "12/25/2026 1:00:00 PM"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(WallClock::ParseLocal(bad, 0));
    }
}

TEST(WallClock, ATestSourceReplacesTheSystemClockWhileItLives) {
    {
        ScopedWallClock fake([] { return WallTime{42 * kSecond, 60}; });
        EXPECT_EQ(WallClock::Now().utcMicros, 42 * kSecond);
    }
    // The fake clock stood at 42 s, so a value this large shows that the system clock is back.
    EXPECT_GT(WallClock::Now().utcMicros, 1700000000 * kSecond);
}

}  // namespace
}  // namespace ks

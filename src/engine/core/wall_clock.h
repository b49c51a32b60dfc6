#pragma once
// The wall clock: the current UTC instant and the local offset from UTC, as the calendar-minded parts
// of a game read them (a reward that refills while the app is closed). Tests replace the source so that
// time away, clock changes and time zones are cases in a table instead of waits.
//
// Local date and time are written as text "YYYY-MM-DD HH:MM:SS+HH:MM" (local time, then its offset);
// reading that text back gives the same UTC instant whatever the reader's own offset.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ks {

struct WallTime {
    /// Microseconds since 1970-01-01 00:00:00 UTC.
    int64_t utcMicros = 0;
    /// Local time minus UTC (s): +3600 in Madrid in winter.
    int32_t offsetSeconds = 0;

    /// Seconds from `earlier` to this instant (negative when `earlier` is later).
    double SecondsSince(const WallTime& earlier) const {
        return static_cast<double>(utcMicros - earlier.utcMicros) * 1e-6;
    }
};

namespace WallClock {

/// Now, from the system clock and time zone, or from the source a test set.
WallTime Now();
/// Replaces the clock (tests); an empty function restores the system clock.
void SetSource(std::function<WallTime()> source);

/// "YYYY-MM-DD HH:MM:SS+HH:MM": the local date and time of `t`, then its offset.
std::string FormatLocal(const WallTime& t);
/// Reads FormatLocal's text; text without an offset is local time at `localOffsetSeconds`. Fractions of
/// a second are accepted. Empty when the text is not a date and time of that form.
std::optional<WallTime> ParseLocal(std::string_view text, int32_t localOffsetSeconds);

}  // namespace WallClock

/// Puts a replacement clock in place for as long as it lives (tests).
class ScopedWallClock {
public:
    explicit ScopedWallClock(std::function<WallTime()> source) { WallClock::SetSource(std::move(source)); }
    ~ScopedWallClock() { WallClock::SetSource({}); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;
};

}  // namespace ks

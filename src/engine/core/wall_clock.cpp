/*
 * Supplies the current UTC instant with its local offset, and turns such instants into local date
 * text and back. Now asks a replaceable source held in one function-local static and falls back on
 * the system clock when it is empty. Formatting and parsing meet in day numbers counted from
 * 1970-01-01: FormatLocal adds the offset and splits the sum into days and seconds, while
 * ParseLocal checks the fields, rebuilds the seconds and takes the offset off again.
 */
#include "engine/core/wall_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace ks {

namespace {

std::function<WallTime()>& Source() {
    static std::function<WallTime()> source;
    return source;
}

WallTime SystemNow() {
    const auto now = std::chrono::system_clock::now();
    WallTime t;
    t.utcMicros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // tm_gmtoff already includes daylight saving. If the conversion fails the offset stays 0, so
    // local time then reads as UTC.
    if (localtime_r(&seconds, &local)) t.offsetSeconds = static_cast<int32_t>(local.tm_gmtoff);
    return t;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the usual era arithmetic).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last and gives January and February to
    // the year before. 1970-01-01 becomes year 1969: era 4, yoe 369, doy 306, doe 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t year;
    unsigned month, day;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Leap days come out before the division by 365, or late days would spill into the next year.
    // For day 0, doe 135080 gives 134991 / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Rounds toward minus infinity, where plain division rounds toward zero: -1 over 1000000 gives -1,
// so an instant just before 1970 lands in the second before it.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m indexes the table, so it must be 1 to 12; ParseLocal tests the month before it calls this.
unsigned DaysInMonth(int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `digits` decimal digits at `pos`.
bool Digits(std::string_view s, std::size_t& pos, int digits, int& out) {
    // pos moves only on success, while out may be left holding part of a number.
    if (pos + static_cast<std::size_t>(digits) > s.size()) return false;
    out = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = s[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(digits);
    return true;
}

bool Expect(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

namespace WallClock {

WallTime Now() {
    return Source() ? Source()() : SystemNow();
}

void SetSource(std::function<WallTime()> source) {
    Source() = std::move(source);
}

std::string FormatLocal(const WallTime& t) {
    const int64_t localSeconds = FloorDiv(t.utcMicros, 1000000) + t.offsetSeconds;
    const int64_t days = FloorDiv(localSeconds, 86400);
    const int64_t secondOfDay = localSeconds - days * 86400;
    const Civil c = CivilFromDays(days);
    // The sign is printed apart, so hours and minutes come from the magnitude: -19800 gives
    // -05:30.
    const int32_t offset = t.offsetSeconds < 0 ? -t.offsetSeconds : t.offsetSeconds;
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02d:%02d:%02d%c%02d:%02d",
                  static_cast<long long>(c.year), c.month, c.day, static_cast<int>(secondOfDay / 3600),
                  static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60),
                  t.offsetSeconds < 0 ? '-' : '+', offset / 3600, offset / 60 % 60);
    return text;
}

std::optional<WallTime> ParseLocal(std::string_view s, int32_t localOffsetSeconds) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(s, pos, 4, year) || !Expect(s, pos, '-') || !Digits(s, pos, 2, month) ||
        !Expect(s, pos, '-') || !Digits(s, pos, 2, day) || !Expect(s, pos, ' ') || !Digits(s, pos, 2, hour) ||
        !Expect(s, pos, ':') || !Digits(s, pos, 2, minute) || !Expect(s, pos, ':') ||
        !Digits(s, pos, 2, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 ||
        day > static_cast<int>(DaysInMonth(year, static_cast<unsigned>(month))) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    int64_t micros = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int64_t scale = 100000;
        const std::size_t first = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // The first digit is worth 100000 microseconds, so .5 gives 500000. After six digits
            // scale is 0, and further ones are consumed but add nothing.
            micros += (s[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == first) return std::nullopt;
    }
    int32_t offset = localOffsetSeconds;
    if (pos < s.size()) {
        const char sign = s[pos++];
        if (sign == 'Z') {
            offset = 0;
        } else if (sign == '+' || sign == '-') {
            int oh = 0, om = 0;
            if (!Digits(s, pos, 2, oh) || !Expect(s, pos, ':') || !Digits(s, pos, 2, om) || oh > 18 ||
                om > 59)
                return std::nullopt;
            // The sign covers hours and minutes together, so -00:30 gives -1800.
            offset = (oh * 3600 + om * 60) * (sign == '-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
    }
    if (pos != s.size()) return std::nullopt;
    const int64_t localSeconds =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
        minute * 60 + second;
    WallTime t;
    // For 1970-01-01 01:00:00+01:00, 3600 local seconds less the offset of 3600 give 0.
    t.utcMicros = (localSeconds - offset) * 1000000 + micros;
    t.offsetSeconds = offset;
    return t;
}

}  // namespace WallClock

}  // namespace ks

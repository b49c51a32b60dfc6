/*
 * Checks the text that numbers are turned into, above all how halves round and when the minus sign
 * goes. One table of doubles is run through three formatters by a shared helper. The same helper
 * runs again after the C++ and then the C global locale is switched to a decimal comma, which must
 * change nothing. Those two tests alter state of the whole process, so a guard object puts it
 * back.
 */
#include "engine/core/number_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace ks {
namespace {

struct Case {
    double value;
    std::string f;   // "F"
    std::string f0;  // "F0" and "{0:0.}"
    const char* why;
};

// Rounding works on the shortest decimal text that reads back as the same double, not on the exact
// binary value. So 2.675 is rounded from the digits 2675 to 2.68, though the stored value lies
// just below the half. The sign is decided after rounding: -0.4 keeps its minus as -0.40 but loses
// it as 0.
const std::vector<Case> kDoubles = {
    {12.34, "12.34", "12", "two decimals as they are"},
    {0.125, "0.13", "0", "half at the third decimal rounds away from zero"},
    {2.5, "2.50", "3", "half rounds up for F0"},
    {-2.5, "-2.50", "-3", "negative half rounds away from zero"},
    {3.5, "3.50", "4", "away from zero, not to even"},
    {36.6, "36.60", "37", "nearest whole number"},
    {2.675, "2.68", "3", "stored as 2.67499..., shortest text 2.675 rounds up"},
    {1.005, "1.01", "1", "stored as 1.00499..., shortest text 1.005 rounds up"},
    {999.995, "1000.00", "1000", "carry runs through every digit"},
    {9.5, "9.50", "10", "carry adds a digit"},
    {0.004, "0.00", "0", "below half a hundredth"},
    {0.005, "0.01", "0", "exactly half a hundredth in decimal"},
    {-0.001, "0.00", "0", "rounds to zero: no minus sign"},
    {-0.0, "0.00", "0", "negative zero"},
    {0.0, "0.00", "0", "zero"},
    {-0.6, "-0.60", "-1", "negative below one"},
    {-0.4, "-0.40", "0", "rounds to zero without decimals: no minus sign"},
    {1e-7, "0.00", "0", "tiny"},
    {1234567.891, "1234567.89", "1234568", "no thousands separators"},
    {1e20, "100000000000000000000.00", "100000000000000000000", "large, no exponent"},
    {123456789.125, "123456789.13", "123456789", "many digits before the point"},
    {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN", "not a number"},
    {std::numeric_limits<double>::infinity(), "Infinity", "Infinity", "infinity"},
    {-std::numeric_limits<double>::infinity(), "-Infinity", "-Infinity", "negative infinity"},
};

void ExpectDoubleFormats() {
    for (const Case& c : kDoubles) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FormatF(c.value), c.f);
        EXPECT_EQ(FormatF0(c.value), c.f0);
        // FormatWhole must agree with FormatF0 on every row, so they share one expected text.
        EXPECT_EQ(FormatWhole(c.value), c.f0);
    }
}

TEST(NumberFormat, FormatsDoublesAsTheScreensShowThem) {
    ExpectDoubleFormats();
}

TEST(NumberFormat, FormatsFloatsFromTheirOwnShortestText) {
    // Floats need a table of their own: 2.675f widened to double reads 2.67499995... and would
    // round to 2.67, while its shortest text as a float gives 2.68.
    struct FloatCase {
        float value;
        std::string f;
        const char* why;
    };
    const std::vector<FloatCase> cases = {
        {12.34f, "12.34", "float noise below the digits is ignored"},
        {2.675f, "2.68", "stored as 2.67499995..., shortest float text 2.675 rounds up"},
        {0.125f, "0.13", "exact half"},
        {123.456f, "123.46", "plain rounding"},
        {-0.004f, "0.00", "rounds to zero: no minus sign"},
        {16777216.0f, "16777216.00", "large whole float"},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FormatF(c.value), c.f);
    }
    EXPECT_EQ(FormatF0(2.5f), "3");
    // Rounding halves to even would give 368 here.
    EXPECT_EQ(FormatWhole(368.5f), "369") << "formatting rounds halves away from zero, unlike Mathf::Round";
}

TEST(NumberFormat, FixedTakesAnyNumberOfDecimals) {
    struct FixedCase {
        double value;
        int decimals;
        std::string text;
        const char* why;
    };
    // In the 0.00005 row no significant digit falls within the four kept places, yet the 5 right
    // behind them must still carry a 1 into the last one. In the last row the shortest text has
    // exactly 17 decimals, so nothing is padded or cut.
    const std::vector<FixedCase> cases = {
        {3.14159, 3, "3.142", "three decimals"},
        {3.14159, 0, "3", "none"},
        {3.14159, -2, "3", "negative counts as none"},
        {0.1, 5, "0.10000", "pads with zeros"},
        {0.0001234, 6, "0.000123", "leading zeros after the point"},
        {0.00005, 4, "0.0001", "half at the first kept place"},
        {0.00004, 4, "0.0000", "just under half at the first kept place"},
        {0.000004, 4, "0.0000", "well under half"},
        {-12.5, 1, "-12.5", "negative exact"},
        {0.1 + 0.2, 17, "0.30000000000000004", "the shortest text, no invented digits"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
    }
    EXPECT_EQ(FormatF(7), "7.00") << "integers";
    EXPECT_EQ(FormatF0(-12), "-12") << "integers";
}

TEST(NumberFormat, D2PadsToTwoDigitsAfterAnyMinus) {
    struct DCase {
        long long value;
        std::string text;
        const char* why;
    };
    // The minus does not count towards the width, so -5 still gets its zero and becomes three
    // characters long.
    const std::vector<DCase> cases = {
        {7, "07", "one digit padded"},
        {0, "00", "zero"},
        {42, "42", "two digits"},
        {123, "123", "more digits stay"},
        {-5, "-05", "minus before the padding"},
        {-123, "-123", "negative, more digits"},
        {INT_MIN, "-2147483648", "most negative int"},
    };
    for (const DCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FormatD2(c.value), c.text);
    }
    EXPECT_EQ(FormatD(5, 3), "005");
    // The magnitude of LLONG_MIN does not fit in a long long, so simply negating the value would
    // overflow.
    EXPECT_EQ(FormatD(LLONG_MIN, 2), "-9223372036854775808");
}

/// Restores the C and C++ global locales when a test ends.
class LocaleGuard {
public:
    // Passing nullptr asks for the current C locale without changing it. The name is copied into a
    // string because a later setlocale call may overwrite the buffer it returns.
    LocaleGuard() : cpp_(std::locale()), c_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() {
        // The C++ locale goes first because setting a named one also sets the C locale; the C
        // locale is then restored last and keeps its saved value.
        std::locale::global(cpp_);
        std::setlocale(LC_ALL, c_.c_str());
    }
    // Not copyable, since a copy would restore the locales a second time, at the end of its own
    // lifetime.
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    std::locale cpp_;
    std::string c_;
};

/// A C++ locale that writes ',' for the decimal point and '.' between thousands.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits, repeated: a stream using this locale would write 1234567 as
    // 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberFormat, KeepsThePointUnderACommaDecimalCppLocale) {
    const LocaleGuard guard;
    // The locale takes ownership of the facet, so the new needs no delete. A locale built this way
    // has no name, and making it global leaves the C locale alone; that one gets its own test
    // below.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    ExpectDoubleFormats();
}

TEST(NumberFormat, KeepsThePointUnderAGermanSystemLocale) {
    const LocaleGuard guard;
    // A null result means the locale could not be set and the old one is still in force, so the
    // test would prove nothing.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    ASSERT_EQ(*std::localeconv()->decimal_point, ',') << "the locale really uses a comma";
    ExpectDoubleFormats();
}

}  // namespace
}  // namespace ks

#include "engine/core/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace ks {
namespace {

constexpr int kMaxDecimals = 100;

/// A non-negative decimal number: digits d0 d1 d2 ... meaning d0.d1d2... * 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

/// The shortest round-trip digits of |v| (v finite and non-zero).
template <typename T>
DecimalDigits ShortestDigits(T v) {
    char buffer[64];
    // Scientific without a precision gives the shortest text that reads back as v: "d.ddde+XX".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    DecimalDigits out;
    for (const char c : text.substr(0, e))
        if (c != '.') out.digits += c;
    const std::string_view exponentText = text.substr(e + 1);
    const size_t skipPlus = exponentText.front() == '+' ? 1 : 0;
    std::from_chars(exponentText.data() + skipPlus, exponentText.data() + exponentText.size(), out.exponent);
    return out;
}

/// Rounds to `decimals` places after the point, halves away from zero; may add a leading digit.
void RoundHalfAwayFromZero(DecimalDigits& d, int decimals) {
    // Digits kept: those before the point (exponent + 1) plus the decimals.
    const int kept = d.exponent + 1 + decimals;
    if (kept >= static_cast<int>(d.digits.size())) return;
    if (kept < 0) {
        // The first digit lies more than one place below the last kept one: well under half a unit.
        d = {"0", -decimals};
        return;
    }
    const bool up = d.digits[static_cast<size_t>(kept)] >= '5';
    d.digits.resize(static_cast<size_t>(kept));
    if (!up) {
        if (d.digits.empty()) d = {"0", -decimals};
        return;
    }
    int i = kept - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
        ++d.digits[static_cast<size_t>(i)];
    } else {
        // All nines (or nothing kept): the carry becomes a new leading digit.
        d.digits.insert(d.digits.begin(), '1');
        ++d.exponent;
    }
}

/// Lays the digits out in fixed point with exactly `decimals` places.
std::string ToFixedText(const DecimalDigits& d, int decimals) {
    auto digitAt = [&](int power) {
        // The digit multiplying 10^power.
        const int index = d.exponent - power;
        return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)]
                                                                       : '0';
    };
    std::string out;
    for (int power = std::max(d.exponent, 0); power >= 0; --power) out += digitAt(power);
    if (decimals > 0) {
        out += '.';
        for (int power = -1; power >= -decimals; --power) out += digitAt(power);
    }
    return out;
}

template <typename T>
std::string FormatFixedImpl(T v, int decimals) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    DecimalDigits d = v == 0 ? DecimalDigits{"0", 0} : ShortestDigits(v);
    RoundHalfAwayFromZero(d, decimals);
    std::string text = ToFixedText(d, decimals);
    const bool isZero = std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '.'; });
    if (std::signbit(v) && !isZero) text.insert(text.begin(), '-');
    return text;
}

}  // namespace

std::string FormatFixed(double v, int decimals) {
    return FormatFixedImpl(v, decimals);
}
std::string FormatFixed(float v, int decimals) {
    return FormatFixedImpl(v, decimals);
}

std::string FormatD(long long v, int digits) {
    char buffer[32];
    // The magnitude as unsigned, so the most negative value has one too.
    const unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v) : v;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    std::string out = v < 0 ? "-" : "";
    const int width = std::clamp(digits, 0, kMaxDecimals);
    if (static_cast<int>(text.size()) < width) out.append(static_cast<size_t>(width) - text.size(), '0');
    out += text;
    return out;
}

}  // namespace ks

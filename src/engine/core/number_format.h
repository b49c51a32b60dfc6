#pragma once
// Number text as the game's screens show it: always '.' as the decimal point, whatever the C or C++
// locale, and halves rounded away from zero.
//
// Rounding works on the shortest decimal text that reads back as the same number, not on the exact
// binary value: 2.675 is stored as 2.67499999999999982..., but its shortest text is "2.675", so it
// formats as "2.68" with two decimals, as a player reading the value expects. Floats use the shortest
// text of the float (2.675f -> "2.68" too), doubles that of the double; integers format as doubles.
// A result that rounds to zero never carries a minus sign (-0.001 -> "0.00"). Not-a-number formats as
// "NaN", infinities as "Infinity" and "-Infinity".

#include <concepts>
#include <string>

namespace ks {

/// Fixed point with `decimals` digits after the point (negative counts as 0, at most 100).
std::string FormatFixed(double v, int decimals);
std::string FormatFixed(float v, int decimals);
template <std::integral T>
std::string FormatFixed(T v, int decimals) {
    return FormatFixed(static_cast<double>(v), decimals);
}

/// "F": fixed point with two decimals (12.345 -> "12.35").
template <typename T>
std::string FormatF(T v) {
    return FormatFixed(v, 2);
}

/// "F0" / "f0": fixed point without decimals (2.5 -> "3").
template <typename T>
std::string FormatF0(T v) {
    return FormatFixed(v, 0);
}

/// "{0:0.}": the nearest whole number, no decimal point (36.6 -> "37").
template <typename T>
std::string FormatWhole(T v) {
    return FormatFixed(v, 0);
}

/// "{0:D<digits>}": the integer with at least `digits` digits, zero-padded after any minus (-5, 2 -> "-05").
std::string FormatD(long long v, int digits);

/// "{0:D2}": at least two digits (7 -> "07", -5 -> "-05", 123 -> "123").
inline std::string FormatD2(long long v) {
    return FormatD(v, 2);
}

}  // namespace ks

/*
 * Formats run times as text and compares them through that text, as whole hundredths.
 */
#include "missions/mission_time.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/number_format.h"

namespace kickstand::missions {

std::string TimeText(float seconds) {
    return ks::FormatF(seconds);
}

long long Hundredths(float seconds) {
    if (!std::isfinite(seconds)) return seconds > 0 ? INT64_MAX : INT64_MIN;
    // Read back the shown text, so the judgement and the label can never disagree.
    const std::string text = TimeText(seconds);
    const std::size_t point = text.find('.');
    // The sign is taken from the text because "-0.50" has a whole part of 0, which cannot carry
    // it.
    const bool negative = text.front() == '-';
    const long long whole = std::llabs(std::strtoll(text.substr(0, point).c_str(), nullptr, 10));
    const long long cents = std::strtoll(text.substr(point + 1).c_str(), nullptr, 10);
    const long long value = whole * 100 + cents;
    return negative ? -value : value;
}

bool WithinTime(float runTime, float limit) {
    // Against a limit of 30, 30.004 gives 3000 and passes; 30.006 gives 3001 and fails.
    return Hundredths(runTime) <= Hundredths(limit);
}

}  // namespace kickstand::missions

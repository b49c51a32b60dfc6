#pragma once
// Run times as the player reads them. Finishes judge in the hundredths the labels show, rounded as the
// "F" format rounds, so a time that reads equal to the time to beat passes and one that reads equal to
// the best time keeps it; no raw float compare decides a result.

#include <string>

namespace kickstand::missions {

/// The label of a time that is hidden: one blank.
inline const std::string kHiddenTime = " ";

/// "F": two decimals, halves away from zero (30.004 -> "30.00", 30.006 -> "30.01").
std::string TimeText(float seconds);
/// The time in whole hundredths, exactly as TimeText shows it.
long long Hundredths(float seconds);
/// The run time reads no more than the limit.
bool WithinTime(float runTime, float limit);

}  // namespace kickstand::missions

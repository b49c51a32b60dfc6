/*
 * Converts poses between engine units and the integer channels of a PoseSample. Storing multiplies
 * and rounds, reading divides by the same constants, so values come back to about the nearest
 * hundredth. `first` is the lowest of three consecutive channels and must be at most 15.
 */
#include "replay/run_record.h"

#include <cmath>

namespace kickstand {
namespace {

// Rounds to the nearest unit, halves away from zero: 1.234 m at 100 units per metre becomes 123.
std::int32_t Quantise(float value, float unitsPerOne) {
    return static_cast<std::int32_t>(std::lround(static_cast<double>(value) * unitsPerOne));
}

}  // namespace

void StorePosition(PoseSample& sample, int first, ks::Vector3 position) {
    sample.v[first] = Quantise(position.x, kPoseUnitsPerMetre);
    sample.v[first + 1] = Quantise(position.y, kPoseUnitsPerMetre);
    sample.v[first + 2] = Quantise(position.z, kPoseUnitsPerMetre);
}

void StoreRotation(PoseSample& sample, int first, ks::Quaternion rotation) {
    const ks::Vector3 e = rotation.eulerAngles();
    const float angles[3] = {e.x, e.y, e.z};
    for (int i = 0; i < 3; ++i) {
        // eulerAngles lies in [0, 360); rounding may reach a full turn, which is 0.
        const std::int32_t units = Quantise(angles[i], kPoseUnitsPerDegree);
        // 359.996 degrees rounds to 36000, which wraps to 0. Adding a full turn before the second
        // remainder keeps even a negative value in range.
        sample.v[first + i] = ((units % kFullTurnUnits) + kFullTurnUnits) % kFullTurnUnits;
    }
}

ks::Vector3 PositionAt(const PoseSample& sample, int first) {
    return {static_cast<float>(sample.v[first]) / kPoseUnitsPerMetre,
            static_cast<float>(sample.v[first + 1]) / kPoseUnitsPerMetre,
            static_cast<float>(sample.v[first + 2]) / kPoseUnitsPerMetre};
}

ks::Quaternion RotationAt(const PoseSample& sample, int first) {
    return ks::Quaternion::Euler(static_cast<float>(sample.v[first]) / kPoseUnitsPerDegree,
                                 static_cast<float>(sample.v[first + 1]) / kPoseUnitsPerDegree,
                                 static_cast<float>(sample.v[first + 2]) / kPoseUnitsPerDegree);
}

}  // namespace kickstand

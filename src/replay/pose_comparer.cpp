/*
 * Measures how far two pose tracks lie apart, folding each pair of samples into running maxima.
 * The whole-track function feeds the same comparer that takes one tick at a time, so both ways of
 * use give the same figures.
 */
#include "replay/pose_comparer.h"

#include <algorithm>

#include "engine/core/quaternion.h"

namespace kickstand {
namespace {

// `first` is the channel of x, with y and z in the two after it; the factor 1000 turns metres into
// mm.
float DistanceMm(const PoseSample& a, const PoseSample& b, int first) {
    return (PositionAt(a, first) - PositionAt(b, first)).magnitude() * 1000.0f;
}

float AngleDegrees(const PoseSample& a, const PoseSample& b, int first) {
    bool same = true;
    for (int i = 0; i < 3; ++i) same = same && a.v[first + i] == b.v[first + i];
    // Equal quanta are equal rotations; the float round trip would read a hair above 0.
    return same ? 0.0f : ks::Quaternion::Angle(RotationAt(a, first), RotationAt(b, first));
}

}  // namespace

void PoseComparer::Compare(const PoseSample& recorded, const PoseSample& ridden) {
    float mm = 0.0f, degrees = 0.0f;
    // The rotation of each body starts three channels after its position.
    for (const int position : {kRootPosition, kFrontWheelPosition, kRearWheelPosition}) {
        mm = std::max(mm, DistanceMm(recorded, ridden, position));
        degrees = std::max(degrees, AngleDegrees(recorded, ridden, position + 3));
    }
    ++error_.ticksCompared;
    // The tick is already counted, so a first difference in the third tick gives 3 - 1 = 2. Once
    // set, the index stays; until then it follows the count.
    if (!diverged_) {
        diverged_ = !(recorded == ridden);
        error_.firstDivergentTick = diverged_ ? error_.ticksCompared - 1 : error_.ticksCompared;
    }
    error_.maxPositionMm = std::max(error_.maxPositionMm, mm);
    error_.maxAngleDegrees = std::max(error_.maxAngleDegrees, degrees);
}

PoseError ComparePoseTracks(std::span<const PoseSample> recorded, std::span<const PoseSample> ridden) {
    PoseComparer comparer;
    const std::size_t n = std::min(recorded.size(), ridden.size());
    for (std::size_t i = 0; i < n; ++i) comparer.Compare(recorded[i], ridden[i]);
    if (recorded.size() != ridden.size()) comparer.MarkLengthsDiffer();
    return comparer.error();
}

}  // namespace kickstand

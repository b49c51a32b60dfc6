#pragma once
// How far a re-simulated ride strayed from its recording: tick by tick, the largest distance between
// the recorded and the ridden position of the root and of each wheel (mm), and the largest angle
// between their rotations (degrees). Both tracks are quantised alike, so an exact re-simulation
// reads 0 and any divergence shows as at least a quantum (10 mm, 0.01 degree).

#include <cstddef>
#include <span>

#include "replay/run_record.h"

namespace kickstand {

struct PoseError {
    /// Largest position error over all ticks and bodies (mm).
    float maxPositionMm = 0.0f;
    /// Largest rotation error (degrees).
    float maxAngleDegrees = 0.0f;
    /// The first tick where the tracks differ; equal to `ticksCompared` when none does.
    std::size_t firstDivergentTick = 0;
    std::size_t ticksCompared = 0;
    /// The tracks have different lengths (only the common ticks were compared).
    bool lengthsDiffer = false;

    /// Within 1 mm and 0.01 degree, and of equal length.
    bool Reproduced() const {
        return !lengthsDiffer && maxPositionMm <= 1.0f && maxAngleDegrees <= 0.01f + 1e-4f;
    }
};

/// Running comparison, one tick at a time (a live replay feeds it as it rides).
class PoseComparer {
public:
    void Compare(const PoseSample& recorded, const PoseSample& ridden);
    /// Notes that one track ran out before the other.
    void MarkLengthsDiffer() { error_.lengthsDiffer = true; }
    const PoseError& error() const { return error_; }

private:
    PoseError error_;
    bool diverged_ = false;
};

/// Both whole tracks.
PoseError ComparePoseTracks(std::span<const PoseSample> recorded, std::span<const PoseSample> ridden);

}  // namespace kickstand

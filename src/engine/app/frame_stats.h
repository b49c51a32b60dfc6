#pragma once
// Frame counts and frame times of a run, for --stats. Frame times go into a fixed histogram of
// 0.01 ms bins, so a run of any length holds the same memory and the p99 is exact to 0.01 ms.

#include <cstdint>
#include <string>
#include <vector>

namespace ks {

class FrameStats {
public:
    /// Width of one histogram bin (ms); p99FrameMs is within half of it of the exact value.
    static constexpr double kBinMs = 0.01;
    /// Frame times from here on share the last bin, which reports the longest of them (ms).
    static constexpr double kFinestUpToMs = 1000.0;

    FrameStats() : bins_(static_cast<std::size_t>(kFinestUpToMs / kBinMs) + 1, 0) {}
    /// One frame: the game time it advanced and the wall-clock time it took (s).
    void Add(double simSeconds, double wallSeconds) {
        simSeconds_ += simSeconds;
        wallSeconds_ += wallSeconds;
        ++frames_;
        const double ms = wallSeconds * 1000.0;
        const double bin = ms / kBinMs;
        const std::size_t last = bins_.size() - 1;
        // Negative or NaN (a clock that jumped) counts as 0; "not below" keeps NaN out of the cast.
        const std::size_t index = !(bin > 0.0)                       ? 0
                                  : bin >= static_cast<double>(last) ? last
                                                                     : static_cast<std::size_t>(bin);
        ++bins_[index];
        if (index == last && ms > slowestMs_) slowestMs_ = ms;
    }
    long long frames() const { return frames_; }
    double simSeconds() const { return simSeconds_; }
    double wallSeconds() const { return wallSeconds_; }
    double meanFrameMs() const;
    double p99FrameMs() const;
    /// "frames=<n> sim_seconds=<s> wall_seconds=<s> realtime_factor=<x> mean_frame_ms=<ms> p99_frame_ms=<ms>"
    std::string Line() const;

private:
    double simSeconds_ = 0.0;
    double wallSeconds_ = 0.0;
    long long frames_ = 0;
    double slowestMs_ = 0.0;
    std::vector<std::uint32_t> bins_;
};

}  // namespace ks

#pragma once
// Frame counts and frame times of a run, for --stats.

#include <string>
#include <vector>

namespace ks {

class FrameStats {
public:
    FrameStats() { wallMs_.reserve(1 << 16); }
    /// One frame: the game time it advanced and the wall-clock time it took (s).
    void Add(double simSeconds, double wallSeconds) {
        simSeconds_ += simSeconds;
        wallSeconds_ += wallSeconds;
        wallMs_.push_back(wallSeconds * 1000.0);
    }
    long long frames() const { return static_cast<long long>(wallMs_.size()); }
    double simSeconds() const { return simSeconds_; }
    double wallSeconds() const { return wallSeconds_; }
    double meanFrameMs() const;
    double p99FrameMs() const;
    /// "frames=<n> sim_seconds=<s> wall_seconds=<s> realtime_factor=<x> mean_frame_ms=<ms> p99_frame_ms=<ms>"
    std::string Line() const;

private:
    double simSeconds_ = 0.0;
    double wallSeconds_ = 0.0;
    std::vector<double> wallMs_;
};

}  // namespace ks

#pragma once
// `--report-every S`: a log line every S seconds of game time with the frame count, the live objects
// and the resident memory, so a long (soak) run shows whether anything grows.

#include "engine/app/frame_stats.h"

namespace ks {

class World;

class RunReport {
public:
    /// Reports every `everySeconds` of game time; 0 or less never reports.
    explicit RunReport(double everySeconds) : every_(everySeconds), next_(everySeconds) {}

    /// Call after each frame; logs "report: sim_seconds=<s> frames=<n> objects=<n> rss_kb=<kB>" when
    /// another interval has passed. Free of allocation between reports.
    void Observe(const World& world, const FrameStats& stats);

private:
    double every_;
    double next_;
};

/// The resident memory of this process (kB), 0 when it cannot be read.
long long ResidentKilobytes();

}  // namespace ks

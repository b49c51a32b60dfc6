#include "engine/app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace ks {

double FrameStats::meanFrameMs() const {
    return wallMs_.empty() ? 0.0 : wallSeconds_ * 1000.0 / wallMs_.size();
}

double FrameStats::p99FrameMs() const {
    if (wallMs_.empty()) return 0.0;
    std::vector<double> sorted = wallMs_;
    const std::size_t k = std::min(sorted.size() - 1, static_cast<std::size_t>(sorted.size() * 0.99));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(k), sorted.end());
    return sorted[k];
}

std::string FrameStats::Line() const {
    const double factor = wallSeconds_ > 0.0 ? simSeconds_ / wallSeconds_ : 0.0;
    char buf[256];
    // %f ignores no locale here: the game never calls setlocale for numbers.
    std::snprintf(buf, sizeof buf,
                  "frames=%lld sim_seconds=%.3f wall_seconds=%.3f realtime_factor=%.1f mean_frame_ms=%.4f "
                  "p99_frame_ms=%.4f",
                  frames(), simSeconds_, wallSeconds_, factor, meanFrameMs(), p99FrameMs());
    return buf;
}

}  // namespace ks

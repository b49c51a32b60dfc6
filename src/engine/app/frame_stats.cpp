#include "engine/app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace ks {

double FrameStats::meanFrameMs() const {
    return frames_ == 0 ? 0.0 : wallSeconds_ * 1000.0 / static_cast<double>(frames_);
}

double FrameStats::p99FrameMs() const {
    if (frames_ == 0) return 0.0;
    // The frame time a sorted list would hold at index k: the bin where the count passes k.
    const auto n = static_cast<std::uint64_t>(frames_);
    const std::uint64_t k = std::min(n - 1, static_cast<std::uint64_t>(static_cast<double>(n) * 0.99));
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < bins_.size(); ++i) {
        seen += bins_[i];
        if (seen > k) return i + 1 == bins_.size() ? slowestMs_ : (static_cast<double>(i) + 0.5) * kBinMs;
    }
    return slowestMs_;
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

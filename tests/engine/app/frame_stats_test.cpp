// Frame statistics keep a fixed histogram: the p99 it reports matches the one a sorted list of every
// frame time gives, to 0.01 ms, however the frame times are spread.

#include "engine/app/frame_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace ks {
namespace {

// Takes the list by value because it sorts it. The index is 99 percent of the count, rounded down:
// 20000 frames give 19800 and a single frame gives 0. The list must not be empty, as size minus
// one would wrap round.
double SortedP99(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(static_cast<double>(ms.size()) * 0.99))];
}

TEST(FrameStats, P99MatchesASortedListToAHundredthOfAMillisecond) {
    struct Case {
        const char* why;
        int frames;
        std::function<double(std::mt19937&)> frameMs;
    };
    // In the third case about 2 percent of the frames are hitches, so the 99th percentile falls
    // among the values from 180 to 190 ms and not on the usual 4.
    const Case cases[] = {
        {"steady frames with a little jitter", 20000,
         [](std::mt19937& r) { return 16.6 + std::normal_distribution<double>(0.0, 0.3)(r); }},
        {"fast headless frames", 50000,
         [](std::mt19937& r) { return std::exponential_distribution<double>(50.0)(r); }},
        {"one frame in fifty a long hitch", 10000,
         [](std::mt19937& r) { return r() % 50 == 0 ? 180.0 + (r() % 1000) * 0.01 : 4.0; }},
        {"a single frame", 1, [](std::mt19937&) { return 7.25; }},
        {"a few frames", 7, [](std::mt19937& r) { return 1.0 + (r() % 900) * 0.1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A constant seed draws the same frames in each run, so a failure can be repeated.
        std::mt19937 random(5);
        FrameStats stats;
        std::vector<double> ms;
        for (int i = 0; i < c.frames; ++i) {
            const double frame = std::max(0.0, c.frameMs(random));
            ms.push_back(frame);
            // Add takes seconds while the list holds milliseconds.
            stats.Add(1.0 / 60.0, frame / 1000.0);
        }
        EXPECT_EQ(stats.frames(), c.frames);
        // The histogram can be off by the width of one bin; the mean below has to match almost
        // exactly, so it cannot come from the bins.
        EXPECT_NEAR(stats.p99FrameMs(), SortedP99(ms), FrameStats::kBinMs);
        double total = 0.0;
        for (const double f : ms) total += f;
        EXPECT_NEAR(stats.meanFrameMs(), total / c.frames, 1e-9);
    }
}

TEST(FrameStats, FramesBeyondTheFineRangeAndBadClocksAreCountedSafely) {
    FrameStats stats;
    EXPECT_EQ(stats.p99FrameMs(), 0.0) << "no frames";
    for (int i = 0; i < 10; ++i) stats.Add(0.0, 2.5 + i);  // seconds: all past the fine range
    // The frames last from 2.5 to 11.5 s, and the longest is reported exactly, without rounding to
    // a bin.
    EXPECT_DOUBLE_EQ(stats.p99FrameMs(), 11500.0) << "the slowest of the long frames";
    FrameStats odd;
    // A negative time and one that is not a number still count as frames, and both go in as about
    // 0 ms.
    odd.Add(0.0, -1.0);
    odd.Add(0.0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(odd.frames(), 2);
    EXPECT_NEAR(odd.p99FrameMs(), 0.0, FrameStats::kBinMs);
}

}  // namespace
}  // namespace ks

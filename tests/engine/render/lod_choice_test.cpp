// Levels of detail by distance: the right level in each band, and a margin around each edge so a
// tile or tree near it does not flicker between two levels.

#include "engine/render/lod_choice.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/render/terrain_renderer.h"

namespace ks {
namespace {

TEST(LodChoice, PicksTheBandOfTheDistanceAndHoldsALevelInsideTheMargin) {
    const std::array<float, 3> edges{100.0f, 200.0f, 400.0f};
    const LodBands bands{edges, 0.1f};
    struct Case {
        const char* why;
        float distance;
        int current;
        int expected;
    } cases[] = {
        {"first sight, near", 10.0f, -1, 0},
        {"first sight, in the second band", 150.0f, -1, 1},
        {"first sight, exactly on an edge stays finer", 200.0f, -1, 1},
        {"first sight, beyond the last edge", 5000.0f, -1, 3},
        {"just past an edge, inside the margin: holds the finer level", 105.0f, 0, 0},
        {"past the edge and its margin: coarser", 111.0f, 0, 1},
        {"just inside an edge from the coarse side: holds the coarser level", 95.0f, 1, 1},
        {"inside the edge beyond the margin: finer", 89.0f, 1, 0},
        {"a jump across several bands at once (a camera cut)", 900.0f, 0, 3},
        {"and back", 5.0f, 3, 0},
        {"a level out of range starts afresh", 150.0f, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ChooseLod(c.distance, c.current, bands), c.expected);
    }
}

TEST(LodChoice, ADistanceWanderingAroundAnEdgeChangesLevelOnlyOnceEachWay) {
    const std::array<float, 1> edges{100.0f};
    const LodBands bands{edges, 0.1f};
    int level = ChooseLod(90.0f, -1, bands);
    int changes = 0;
    // Riding away past the edge with a wobble of a few metres, then back.
    for (float d : {96.0f, 104.0f, 99.0f, 106.0f, 101.0f, 109.0f, 112.0f, 107.0f, 103.0f, 108.0f, 96.0f,
                    104.0f, 92.0f, 88.0f, 91.0f, 95.0f}) {
        const int next = ChooseLod(d, level, bands);
        changes += next != level;
        level = next;
    }
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(level, 0);
}

TEST(LodChoice, DistanceToABoxIsZeroInsideAndToTheNearestFaceOutside) {
    const Bounds box({0, 0, 0}, {10, 2, 10});
    EXPECT_FLOAT_EQ(DistanceToBox(box, {1, 0, 1}), 0.0f);
    EXPECT_FLOAT_EQ(DistanceToBox(box, {0, 0, 25}), 20.0f);
    EXPECT_NEAR(DistanceToBox(box, {8, 4, 9}), std::sqrt(9.0f + 9.0f + 16.0f), 1e-4f);
}

}  // namespace
}  // namespace ks

// The TestTrack's ground: where the bike starts, the straight it is measured on, the hill, a
// ground that meets the road and pad it carries, and the same ground when made ahead on a worker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/test_track/track_ground.h"
#include "scenes/test_track/track_layout.h"

namespace kickstand {
namespace {

// Checks one TrackGround, built from the shared TestTrackLayout(), by comparing its height and
// nearest-road answers with the layout's numbers, with samples of the road's spline and with a
// plain search of every segment. Each test gets its own fixture and so its own ground; `layout`
// has to stay declared before `ground`, whose initialiser reads it. The last test also makes whole
// grounds and compares their height samples and meshes.
class TrackGroundTest : public ::testing::Test {
protected:
    const TrackLayout& layout = TestTrackLayout();
    const TrackGround ground{layout};
};

TEST_F(TrackGroundTest, TheStartStandsOnTheLevelStraightFacingAlongIt) {
    EXPECT_EQ(layout.start.x, 0.0f);
    EXPECT_EQ(layout.start.y, 1.0f);
    EXPECT_EQ(layout.start.z, -11.0f);
    EXPECT_LT(ground.NearestRoad(layout.start.x, layout.start.z).distance, 0.05f);
    // With the start at z = -11, the straight has to begin before z = -31.
    EXPECT_GT(layout.start.z, layout.straightStart + 20.0f) << "room behind the bike";
}

TEST_F(TrackGroundTest, TheStraightIsLevelAndStraightForAtLeast600Metres) {
    // Measured from where the bike stands, not from the straight's beginning: with the start at z
    // = -11, the straight has to reach z = 589 or beyond.
    ASSERT_GE(layout.straightEnd - layout.start.z, 600.0f);
    const float half = layout.roadWidth * 0.5f;
    for (float z = layout.straightStart; z <= layout.straightEnd; z += 5.0f) {
        SCOPED_TRACE(z);
        EXPECT_LT(ground.NearestRoad(0.0f, z).distance, 0.1f) << "the road leaves x = 0";
        // Both road edges are sampled as well as the centre line, so a cross slope fails here too.
        for (float x : {-half, 0.0f, half}) EXPECT_NEAR(ground.HeightAt(x, z), 0.0f, 1e-4f);
    }
}

TEST_F(TrackGroundTest, TheGroundMeetsTheRoadAlongTheWholeLoop) {
    float lowest = 1e9f, highest = -1e9f;
    for (const ks::SplineSample& s : ground.road().SampleByDistance(3.0f)) {
        SCOPED_TRACE(s.distance);
        // The road ribbon lies 3 cm above the spline: the ground must neither bury nor strand it.
        EXPECT_NEAR(ground.HeightAt(s.position.x, s.position.z), s.position.y, 0.05f);
        EXPECT_TRUE(layout.ground.Contains(s.position.x, s.position.z));
        lowest = std::min(lowest, s.position.y);
        highest = std::max(highest, s.position.y);
    }
    EXPECT_GE(highest - lowest, 10.0f) << "the loop climbs a hill";
}

// The lookup answers from lists made once; it must find what a search of the whole road finds.
TEST_F(TrackGroundTest, TheNearestRoadIsWhatASearchOfTheWholeRoadFinds) {
    std::vector<ks::Vector3> line;
    for (const ks::SplineSample& s : ground.road().SampleByDistance(2.0f)) line.push_back(s.position);
    ASSERT_GT(line.size(), 100u);
    // Projects the point onto each segment in the x/z plane, clamps the foot to the segment's ends
    // and interpolates the height with the same fraction. For a segment from (0, 0) to (0, 2) and
    // the point (3, 1), u is 2 / 4 = 0.5 and the distance 3; end heights of 1 and 2 give 1.5. The
    // modulo joins the last sample to the first, closing the loop.
    auto exhaustive = [&](float x, float z) {
        TrackGround::RoadPoint best{1e9f, 0.0f};
        for (std::size_t i = 0; i < line.size(); ++i) {
            const ks::Vector3 a = line[i], b = line[(i + 1) % line.size()];
            const float ex = b.x - a.x, ez = b.z - a.z, len2 = ex * ex + ez * ez;
            // Two samples at the same x and z make a segment of no length; u = 0 then avoids
            // dividing by zero.
            const float u =
                len2 > 0.0f ? std::clamp(((x - a.x) * ex + (z - a.z) * ez) / len2, 0.0f, 1.0f) : 0.0f;
            const float d = std::hypot(a.x + ex * u - x, a.z + ez * u - z);
            if (d < best.distance) best = {d, a.y + (b.y - a.y) * u};
        }
        return best;
    };
    const GroundRect& g = layout.ground;
    // Counts the points compared exactly, so the test cannot pass on a grid that never comes near
    // the road.
    int near = 0;
    // Beyond the ground's edge too, where the lookup has no cells of its own.
    for (float z = g.zMin - 60.0f; z <= g.zMax + 60.0f; z += 3.7f)
        for (float x = g.xMin - 60.0f; x <= g.xMax + 60.0f; x += 3.7f) {
            const TrackGround::RoadPoint want = exhaustive(x, z);
            if (want.distance > 20.0f) {
                // Far from the road only "far" matters: the ground ignores the road beyond 40 m.
                EXPECT_GT(ground.NearestRoad(x, z).distance, 20.0f) << x << ", " << z;
                continue;
            }
            ++near;
            const TrackGround::RoadPoint got = ground.NearestRoad(x, z);
            // ASSERT ends the test at the first mismatch instead of repeating the failure across
            // the grid.
            ASSERT_NEAR(got.distance, want.distance, 1e-3f) << x << ", " << z;
            ASSERT_NEAR(got.height, want.height, 1e-3f) << x << ", " << z;
        }
    EXPECT_GT(near, 1000) << "the grid crosses the road often";
}

TEST_F(TrackGroundTest, ObstaclesStandOnLevelGroundOffTheStraight) {
    struct Spot {
        float x, z;
        const char* what;
    };
    std::vector<Spot> spots;
    for (int i = 0; i < layout.coneCount; ++i)
        spots.push_back({layout.firstCone.x, layout.firstCone.z + layout.coneSpacing * i, "cone"});
    // These two checks keep the loops below from passing with nothing to visit.
    ASSERT_GE(layout.coneCount, 5);
    ASSERT_FALSE(layout.ramps.empty());
    for (const Spot& s : spots) {
        SCOPED_TRACE(std::string(s.what) + " at " + std::to_string(s.x) + ", " + std::to_string(s.z));
        EXPECT_NEAR(ground.HeightAt(s.x, s.z), 0.0f, 0.05f);
        // The straight runs along x = 0 and its edge lies at half of roadWidth, so a full
        // roadWidth leaves another half beyond the edge: on a road 8 wide, the edge is at 4 and a
        // cone must stand beyond 8.
        EXPECT_GT(std::abs(s.x), layout.roadWidth) << "clear of the straight's riding line";
    }
    for (const RampPlacement& r : layout.ramps) {
        SCOPED_TRACE("ramp at " + std::to_string(r.position.x) + ", " + std::to_string(r.position.z));
        EXPECT_GT(std::abs(r.position.x), layout.roadWidth) << "clear of the straight's riding line";
        // Level under its whole footprint, so it neither floats nor sinks at a corner.
        const float base = ground.HeightAt(r.position.x, r.position.z);
        const float yaw = r.yaw * 3.14159265f / 180.0f;
        // Forward is (sin yaw, cos yaw) in x/z and across is (cos yaw, -sin yaw), which is why fz
        // and -fx multiply the width below. The position counts as the middle of the edge where
        // `along` is 0. At yaw 90, a ramp 4 wide and 6 long has its corner for across 0.5, along 1
        // at x + 6, z - 2.
        const float fx = std::sin(yaw), fz = std::cos(yaw);
        for (float across : {-0.5f, 0.5f})
            for (float along : {0.0f, 1.0f}) {
                const float x = r.position.x + fz * across * r.width + fx * along * r.length;
                const float z = r.position.z - fx * across * r.width + fz * along * r.length;
                EXPECT_NEAR(ground.HeightAt(x, z), base, 0.1f) << across << ", " << along;
            }
    }
}

TEST_F(TrackGroundTest, EveryHeightIsFiniteAndTheEdgesRiseIntoHills) {
    const GroundRect& g = layout.ground;
    for (float z = g.zMin; z <= g.zMax; z += 13.0f)
        for (float x = g.xMin; x <= g.xMax; x += 13.0f)
            ASSERT_TRUE(std::isfinite(ground.HeightAt(x, z))) << x << ", " << z;
    EXPECT_GT(ground.HeightAt(g.xMin, 300.0f), 20.0f);
    EXPECT_GT(ground.HeightAt(200.0f, g.zMax), 20.0f);
}

TEST_F(TrackGroundTest, AGroundMadeAheadIsTheOneMadeOnTheSpotAndIsTakenOnce) {
    // Made directly, before anything is prepared, so it serves as the reference for both takes.
    const GroundMade spot = MakeGround(ground);
    PrepareGround();
    const GroundMade prepared = TakeGround(ground);
    const GroundMade again = TakeGround(ground);  // nothing left to take: made now
    for (const GroundMade* made : {&prepared, &again}) {
        EXPECT_EQ(made->samples.heights, spot.samples.heights);
        EXPECT_EQ(made->samples.samplesX, spot.samples.samplesX);
        // Has to stop the test when null, as the lines below dereference the mesh.
        ASSERT_TRUE(made->tiles.mesh);
        EXPECT_EQ(made->tiles.mesh->vertices().size(), spot.tiles.mesh->vertices().size());
        EXPECT_TRUE(made->tiles.mesh->vertices() == spot.tiles.mesh->vertices());
        EXPECT_EQ(made->tiles.mesh->triangles(), spot.tiles.mesh->triangles());
        EXPECT_EQ(made->tiles.tiles.size(), spot.tiles.tiles.size());
    }
    // Compares the pointers, not the contents, which the loop has already found equal: a second
    // take that handed out the first mesh again would fail here.
    EXPECT_NE(prepared.tiles.mesh, again.tiles.mesh) << "each build owns its mesh";
}

}  // namespace
}  // namespace kickstand

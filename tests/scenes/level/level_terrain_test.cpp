/*
 * Checks the Level's ground by how high fixed game positions stand above it. One table of
 * positions with allowed gaps is measured twice, against the computed height field and against the
 * physics collider made from it, so the two cannot drift apart unnoticed. A small hand-made
 * terrain then shows how roads and pads override a hill, and a set of broken JSON texts shows that
 * loading reports the faulty field and still yields a usable ground.
 */
#include "scenes/level/level_terrain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "missions/level_missions.h"
#include "missions/level_start_poses.h"
#include "scenes/level/level_course_roads.h"
#include "scenes/level/level_ground_objects.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// A fixed place of the game and how far above the ground it must stand.
struct GroundCheck {
    // Printed when a check fails, so the message tells which position is wrong.
    std::string what;
    ks::Vector3 position;
    // Limits, both inclusive, for the position's y minus the ground height below it. A gap that is
    // too small means the ground is too high there.
    float minAbove, maxAbove;
};

// Every constant position the missions use in the Level: where the bikes start (the bike stands on
// its wheels), where a finish lift puts its finish when low (its trigger reaches the road only then)
// and where a stop zone drops its trigger (onto a standing bike).
std::vector<GroundCheck> LevelConstants() {
    std::vector<GroundCheck> out;
    // Start poses and mission ids share one index, so the label names the mission whose pose is
    // tested.
    for (std::size_t i = 0; i < kLevelMissionCount; ++i)
        out.push_back({"start " + std::string(LevelMissionId(i)), kStartPoses[i].position, 0.5f, 0.8f});
    out.push_back({"full-restart point", kLevelRestPoint, 0.5f, 0.8f});
    // Low positions of the finish lifts. With a gap of 3.0 to 3.6, CC3 at y 6.0 needs ground
    // between 2.4 and 3.0.
    const std::pair<const char*, ks::Vector3> lifts[] = {
        {"CC1", {-163.6f, 49.5f, -551.8f}},        {"CC2", {-692.273f, 49.5f, -226.5626f}},
        {"CC3", {613.4f, 6.0f, 575.0f}},           {"CC4", {-88.0f, 6.0f, 897.0f}},
        {"CC5", {115.2f, 49.0f, -633.4f}},         {"CC6", {-249.8f, 49.0f, -3.9f}},
        {"CC7", {1254.66f, 111.7f, 849.1f}},       {"CC8", {955.7f, 49.0f, -7.2f}},
        {"CC9", {-490.0065f, 103.0f, -1032.843f}},
    };
    for (const auto& [name, low] : lifts)
        out.push_back({std::string("finish lift ") + name, low, 3.0f, 3.6f});
    // The band for stop zones is just 0.2 wide: Meta4 at y 48.3 needs ground between 45.9 and
    // 46.1. Meta4 and Meta14 share one place.
    const std::pair<const char*, ks::Vector3> zones[] = {
        {"Meta4", {238.6407f, 48.3f, -213.9855f}},     {"Meta5", {303.65f, 38.23f, -900.9637f}},
        {"Meta6", {607.8639f, 5.390015f, 582.5411f}},  {"Meta14", {238.6407f, 48.3f, -213.9855f}},
        {"Meta15", {540.6524f, 5.210014f, 606.7799f}},
    };
    for (const auto& [name, low] : zones) out.push_back({std::string("stop zone ") + name, low, 2.2f, 2.4f});
    return out;
}

TEST(LevelTerrain, TheGameDataLoadsWithoutComplaint) {
    // The capture has to exist before the load, or errors logged during it would be missed.
    ks::LogCapture log;
    const LevelTerrainData data = LoadLevelTerrain();
    EXPECT_EQ(log.Count(ks::LogLevel::Error), 0);
    // The ground has to hold all the missions: from CC2 to the T4 start is about 1971 in x, and
    // from CC9 to the T4 start about 2230 in z.
    EXPECT_GE(data.xMax - data.xMin, 2000.0f);
    EXPECT_GE(data.zMax - data.zMin, 2400.0f);
    EXPECT_FALSE(data.regions.empty());
    EXPECT_FALSE(data.roads.empty());
}

// The Level's ground: the terrain data with the built courses' roads.
LevelGround TheLevelsGround() {
    // The roads go into the data before the ground is made from it; added later they would not
    // shape the heights.
    LevelTerrainData terrain = LoadLevelTerrain();
    AddCourseRoads(terrain, LoadBuiltCourses());
    return LevelGround(terrain);
}

TEST(LevelTerrain, TheGroundLiesWhereEveryConstantNeedsIt) {
    const LevelGround ground = TheLevelsGround();
    for (const GroundCheck& c : LevelConstants()) {
        const float above = c.position.y - ground.HeightAt(c.position.x, c.position.z);
        EXPECT_GE(above, c.minAbove) << c.what;
        EXPECT_LE(above, c.maxAbove) << c.what;
    }
}

// Repeats the height check with rays, since the bikes ride on the collider and not on the height
// function. The world holds nothing else that a ray could hit.
TEST(LevelTerrain, TheColliderHoldsTheSameGround) {
    ks::test::TestWorld tw;
    tw.Build([](ks::World& world) { BuildLevelGroundCollider(world, TheLevelsGround()); });
    tw.Step();
    for (const GroundCheck& c : LevelConstants()) {
        ks::RaycastHit hit;
        // Starting 50 above the position and reaching 200 down, the ray still finds ground lying
        // up to 150 below it, so a badly placed ground shows as a wrong gap and not as a miss.
        ASSERT_TRUE(ks::Physics::Raycast(c.position + ks::Vector3{0, 50, 0}, {0, -1, 0}, hit, 200.0f))
            << c.what;
        const float above = c.position.y - hit.point.y;
        // The extra 0.02 on both sides allows for small differences between the collider's surface
        // and the computed height.
        EXPECT_GE(above, c.minAbove - 0.02f) << c.what;
        EXPECT_LE(above, c.maxAbove + 0.02f) << c.what;
    }
}

TEST(LevelTerrain, RoadsFollowTheirOwnHeightAndPadsStayFlat) {
    LevelTerrainData data;
    data.xMin = data.zMin = -100.0f;
    data.xMax = data.zMax = 100.0f;
    // One hill of height 20 covers the whole area, so a lower reading can only come from the road
    // or the pad.
    data.regions.push_back(
        {"hill", {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, 20.0f, {}, 0, 3.0f});
    data.roads.push_back({"ramp", {{0, 20, -80}, {0, 10, 0}, {0, 10, 80}}, 8.0f, 6.0f});
    data.pads.push_back({"pad", {50, 5, 50}, 6.0f, 10.0f});
    const LevelGround ground(data);
    // The road falls from 20 at z -80 to 10 at z 0, so z -40 lies half-way and reads 15.
    EXPECT_NEAR(ground.HeightAt(0, -40), 15.0f, 0.05f) << "half-way up the road's slope";
    EXPECT_NEAR(ground.HeightAt(3.5f, 40), 10.0f, 0.05f) << "flat across the road";
    // The road reads about 10 here and the hill about 20, a difference near -10; the bound of -14
    // fails once the hill stands above 24.
    EXPECT_GT(ground.HeightAt(0, 40) - ground.HeightAt(30, 40), -14.0f) << "off the road the hill holds";
    EXPECT_NEAR(ground.HeightAt(30, 40), 20.0f, 3.1f);
    // This point is about 4.5 from the pad's centre at (50, 50) and must read the pad's own 5, not
    // the hill's 20.
    EXPECT_NEAR(ground.HeightAt(54, 48), 5.0f, 0.01f) << "inside the pad";
}

TEST(LevelTerrain, BadDataNamesTheFileAndTheFieldAndFallsBack) {
    struct Case {
        const char* why;
        const char* text;
        const char* error;
    };
    // Each error text is the file name followed by the path of the faulty field, with indices from
    // zero: the second point of the first road is roads[0].points[1]. An outline needs at least
    // three points to enclose an area.
    const Case cases[] = {
        {"not JSON", "{ nope", "terrain.json"},
        {"no extent", R"({"spacing": 2})", "terrain.json: extent"},
        {"inverted extent", R"({"extent": {"xMin": 5, "xMax": -5, "zMin": 0, "zMax": 10}})",
         "terrain.json: extent"},
        {"spacing zero", R"({"extent": {"xMin": 0, "xMax": 10, "zMin": 0, "zMax": 10}, "spacing": 0})",
         "terrain.json: spacing"},
        {"a region with two points",
         R"({"extent": {"xMin": 0, "xMax": 10, "zMin": 0, "zMax": 10},
             "regions": [{"name": "r", "height": 3, "outline": [[0, 0], [1, 1]]}]})",
         "terrain.json: regions[0].outline"},
        {"a road point of two numbers",
         R"({"extent": {"xMin": 0, "xMax": 10, "zMin": 0, "zMax": 10},
             "roads": [{"name": "r", "points": [[0, 1, 2], [3, 4]]}]})",
         "terrain.json: roads[0].points[1]"},
        {"a negative road width",
         R"({"extent": {"xMin": 0, "xMax": 10, "zMin": 0, "zMax": 10},
             "roads": [{"name": "r", "width": -3, "points": [[0, 1, 2], [3, 4, 5]]}]})",
         "terrain.json: roads[0].width"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::LogCapture log;
        const LevelTerrainData data = ParseLevelTerrain(c.text, "terrain.json");
        EXPECT_TRUE(log.Contains(ks::LogLevel::Error, c.error)) << "logged:\n"
                                                                << log.Count(ks::LogLevel::Error);
        // Even after an error the returned data must build a ground with two or more samples each
        // way; a zero spacing or an inverted extent taken over as it stands could not give one.
        const LevelGround ground(data);
        EXPECT_GT(ground.samplesX(), 1);
        EXPECT_GT(ground.samplesZ(), 1);
    }
}

}  // namespace
}  // namespace kickstand

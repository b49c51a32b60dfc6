#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/spline.h"
#include "missions/level_start_poses.h"
#include "scenes/level/level_course_roads.h"

namespace kickstand {
namespace {

float FlatDistance(ks::Vector3 a, ks::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(LevelCourses, EachCourseRunsFromItsStartPoseToItsFinish) {
    // Where the fixed finishes of the built courses stand (the low positions, on the ground).
    const std::pair<const char*, ks::Vector3> fixedFinishes[] = {
        {"4", {238.6407f, 48.3f, -213.9855f}},  // Meta4's stop zone
        {"T1", {-163.6f, 49.5f, -551.8f}},      // CC1
        {"T5", {115.2f, 49.0f, -633.4f}},       // CC5
    };
    LevelTerrainData terrain = LoadLevelTerrain();
    ks::LogCapture log;
    const std::vector<Course> courses = LoadBuiltCourses();
    ASSERT_EQ(courses.size(), BuiltCourseIds().size()) << "every built course loads";
    EXPECT_EQ(log.Count(ks::LogLevel::Error), 0);
    AddCourseRoads(terrain, courses);
    const LevelGround ground(terrain);
    for (const Course& c : courses) {
        SCOPED_TRACE("mission " + c.mission);
        const StartPose& pose = kStartPoses[*FindLevelMission(c.mission)];
        EXPECT_LT(FlatDistance(c.route.front(), pose.position), 0.5f);
        // The starting line lies ahead of the pose, across the route.
        const ks::Vector3 heading = pose.rotation.sanitized() * ks::Vector3::forward();
        const ks::Vector3 along = c.route[1] - c.route[0];
        EXPECT_GT(ks::Vector3::Dot(heading, along.normalized()), 0.98f) << "the bike faces along the route";
        for (const auto& [id, finish] : fixedFinishes)
            if (c.mission == id) {
                EXPECT_LT(FlatDistance(c.route.back(), finish), 0.5f);
            }
        if (const std::optional<int> gates = GateCount(c.mission)) {
            EXPECT_EQ(c.gates.size(), std::size_t(*gates));
        }
        // The road carries the bike all the way: the ground follows the route's height (within what a
        // shared stretch of road holds) and never steps.
        float last = ground.HeightAt(c.route.front().x, c.route.front().z);
        for (const ks::SplineSample& s : ks::Spline(c.route).SampleByDistance(2.0f)) {
            const float h = ground.HeightAt(s.position.x, s.position.z);
            ASSERT_NEAR(h, s.position.y, 0.7f) << s.distance << " m";
            ASSERT_LT(std::abs(h - last), 0.35f) << s.distance << " m: a grade over 17 %";
            last = h;
        }
    }
}

}  // namespace
}  // namespace kickstand

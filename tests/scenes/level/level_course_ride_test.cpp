/*
 * Lets the autopilot ride each built course from its mission's start pose and compares the time
 * from starting line to finish with the mission's limits. CourseRide builds a fresh world with the
 * terrain, all course roads and one bike, then RunTime steps it until the finish or a time limit.
 * The autopilot needs its hub, bike and course before the first step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "bike/my_bike.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "missions/autopilot.h"
#include "missions/level_mission_times.h"
#include "missions/level_start_poses.h"
#include "scenes/level/level_course_roads.h"
#include "scenes/level/level_ground_objects.h"
#include "scenes/prefabs/bike_setup.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// One built course ridden by the autopilot on the Level's ground from the mission's start pose.
struct CourseRide {
    explicit CourseRide(const Course& course) : course(course) {
        MyBike::published = {};
        const std::size_t mission = *FindLevelMission(course.mission);
        tw.Build([&](ks::World& world) {
            LevelTerrainData terrain = LoadLevelTerrain();
            // Roads of all courses are laid, not just this one's, because courses can share
            // stretches and so shape each other's ground.
            AddCourseRoads(terrain, LoadBuiltCourses());
            BuildLevelGroundCollider(world, LevelGround(terrain));
            BikeSetupOptions options;
            options.position = kStartPoses[mission].position;
            options.rotation = kStartPoses[mission].rotation;
            options.keyboardControls = false;
            options.touchOverlay = false;
            options.dials = false;
            options.telemetry = false;
            const BikeSetup setup = BuildBikeSetup(world, options);
            pilot = &world.CreateObject("Autopilot").AddComponent<MissionAutopilot>();
            pilot->hub = setup.hub;
            pilot->bike = setup.rig.bike;
            pilot->SetCourse(course);
        });
        tw.Step();
    }
    // Seconds from the starting line to the finish (the route's end; at a stop zone, standing still
    // there); -1 when the bike never got there.
    float RunTime(float maxSeconds) {
        const float end = AutopilotRoute(course).length();
        float started = -1.0f;
        for (float t = 0.0f; t < maxSeconds; t += 0.02f) {
            tw.Step();
            // The clock starts at the first step on or past the line, so the approach from the
            // start pose is not counted: a line crossed at t = 3 and a finish at t = 43 give 40 s.
            if (started < 0.0f && pilot->progress() >= course.startLineAt) started = t;
            const bool done =
                course.finish == FinishKind::StopZone ? pilot->holding() : pilot->progress() >= end - 1.0f;
            if (done && started >= 0.0f) return t - started;
        }
        return -1.0f;
    }
    Course course;
    ks::test::TestWorld tw;
    ks::Handle<MissionAutopilot> pilot;
};

TEST(LevelCourses, EveryBuiltCourseLoads) {
    ks::LogCapture log;
    EXPECT_EQ(LoadBuiltCourses().size(), std::size(kBuiltCourses));
    EXPECT_EQ(log.Count(ks::LogLevel::Error), 0);
}

TEST(LevelCourses, TheAutopilotPassesEachWithAMargin) {
    const LevelMissionTable times = LoadLevelMissionTimes();
    for (const Course& course : LoadBuiltCourses()) {
        SCOPED_TRACE("mission " + course.mission);
        const LevelMissionTimes& t = times[*FindLevelMission(course.mission)];
        CourseRide ride(course);
        // Twice the loosest limit lets a slow ride still be measured; only one that takes longer,
        // approach included, returns -1.
        const float run = ride.RunTime(2.0f * t.loosest());
        std::printf("mission %s: autopilot %.2f s, time to beat %.0f s (%.0f %%), restarts %d\n",
                    course.mission.c_str(), run, t.strictest(), 100.0f * run / t.strictest(),
                    ride.pilot->restarts());
        ASSERT_GT(run, 0.0f) << "stuck at " << ride.pilot->progress() << " m";
        // With a strictest time of 60 s the run has to fall between 48 s and 58.2 s.
        EXPECT_GE(run, 0.80f * t.strictest()) << "too easy a time";
        EXPECT_LE(run, 0.97f * t.strictest()) << "too tight a time";
        EXPECT_EQ(ride.pilot->restarts(), 0);
    }
}

}  // namespace
}  // namespace kickstand

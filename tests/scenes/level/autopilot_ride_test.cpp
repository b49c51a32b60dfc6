/*
 * Rides the mission autopilot over one flat course and checks that it keeps to the route, stops in
 * a stop zone, recovers from a crash and repeats a ride exactly. Each test builds its own world
 * through AutopilotRide, then steps it with RideUntil until a condition on the pilot holds or the
 * time runs out. The distance from the route is measured against an AutopilotRoute built from the
 * same course the pilot was given.
 */
#include "missions/autopilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "bike/my_bike.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "scenes/level/level_ground_objects.h"
#include "scenes/level/level_terrain.h"
#include "scenes/prefabs/bike_setup.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// An S-bend and a hairpin on flat ground: about 420 m.
Course FlatCourse(FinishKind finish) {
    Course c;
    c.mission = "1";
    c.route = {{0, 0, 0},     {0, 0, 90},   {20, 0, 140}, {70, 0, 160}, {120, 0, 150},
               {150, 0, 110}, {150, 0, 60}, {175, 0, 30}, {205, 0, 60}, {205, 0, 150}};
    c.finish = finish;
    return c;
}

// The riding set-up on flat ground with the autopilot in place of the keyboard and touch controls.
struct AutopilotRide {
    explicit AutopilotRide(const Course& course) : course(course) {
        // The published bike state is static and outlives a world, so it is cleared before each
        // ride; otherwise one ride could start with what the last one left.
        MyBike::published = {};
        tw.Build([&](ks::World& world) {
            LevelTerrainData flat;
            // The ground reaches well past the route, which stays within 0 to 205 m on both axes,
            // so a bike that runs wide still has ground under it.
            flat.xMin = flat.zMin = -200.0f;
            flat.xMax = flat.zMax = 400.0f;
            flat.spacing = 4.0f;
            BuildLevelGroundCollider(world, LevelGround(flat));
            BikeSetupOptions options;
            options.position = {0.0f, 0.65f, 0.0f};
            options.keyboardControls = false;
            options.touchOverlay = false;
            options.dials = false;
            options.telemetry = false;
            const BikeSetup setup = BuildBikeSetup(world, options);
            pilot = &world.CreateObject("Autopilot").AddComponent<MissionAutopilot>();
            pilot->hub = setup.hub;
            pilot->bike = setup.rig.bike;
            pilot->SetCourse(course);
            body = setup.rig.body;
        });
        tw.Step();
    }
    ks::Vector3 position() const { return pilot->bike->transform().position(); }
    // Sideways distance of the bike from the route's centre line.
    float offRoute() const {
        // Measures to the nearest sample, not to the line between samples, so the result can read
        // slightly high but never low. Height is ignored.
        const AutopilotRoute route(course);
        const ks::Vector3 p = position();
        float best = 1e30f;
        for (const AutopilotRoute::Sample& s : route.samples())
            best = std::min(best, std::hypot(s.position.x - p.x, s.position.z - p.z));
        return best;
    }
    // Rides until done() or maxSeconds; returns the time taken, -1 if never, and the worst sideways miss.
    float RideUntil(const std::function<bool()>& done, float maxSeconds, float* worstMiss = nullptr) {
        float worst = 0.0f;
        // One pass is one tick of 0.02 s, so the limit is simulated time, not real time. The miss
        // is updated before done() is asked and so includes the last tick, and it is also filled
        // in when the ride times out.
        for (float t = 0.0f; t < maxSeconds; t += 0.02f) {
            tw.Step();
            worst = std::max(worst, offRoute());
            if (worstMiss) *worstMiss = worst;
            // The tick has already run, so a condition met on the first one gives 0.02, never 0;
            // callers can take any time above 0 as success.
            if (done()) return t + 0.02f;
        }
        return -1.0f;
    }

    // A copy, because the tests pass in a temporary and the route is read again throughout the
    // ride.
    Course course;
    ks::test::TestWorld tw;
    ks::Handle<MissionAutopilot> pilot;
    ks::Handle<ks::Rigidbody> body;
};

bool PastTheEnd(const AutopilotRide& ride) {
    // The last metre is waived: on a route of 400 m the ride is over from 399 m.
    return ride.pilot->progress() >= AutopilotRoute(ride.course).length() - 1.0f;
}

TEST(Autopilot, RidesTheRouteToTheEndOnTheRoad) {
    AutopilotRide ride(FlatCourse(FinishKind::Line));
    float worst = 0.0f;
    const float time = ride.RideUntil([&] { return PastTheEnd(ride); }, 90.0f, &worst);
    ASSERT_GT(time, 0.0f) << "stuck at " << ride.pilot->progress() << " m";
    EXPECT_LT(time, 45.0f) << "about 420 m with bends";
    std::printf("flat course: %.2f s, worst miss %.2f m\n", time, worst);
    EXPECT_LT(worst, 5.0f) << "stays on a 10 m road";
    // A restart would mean the bike got to the end only with help.
    EXPECT_EQ(ride.pilot->restarts(), 0);
    EXPECT_FALSE(ride.pilot->bike->crashed);
}

TEST(Autopilot, StopsInAStopZoneAndHoldsStill) {
    AutopilotRide ride(FlatCourse(FinishKind::StopZone));
    const float time = ride.RideUntil([&] { return ride.pilot->holding(); }, 90.0f);
    ASSERT_GT(time, 0.0f) << "never stopped; at " << ride.pilot->progress() << " m";
    const ks::Vector3 end = ride.course.route.back();
    // Two more seconds of ticks, so a bike that only passes through standstill fails.
    for (int i = 0; i < 100; ++i) {
        ride.tw.Step();
        EXPECT_LT(ride.body->velocity().magnitude(), 0.1f) << "a stop zone judges below 0.1 m/s";
    }
    EXPECT_LT(std::hypot(ride.position().x - end.x, ride.position().z - end.z), 3.0f)
        << ride.position().x << ", " << ride.position().z << " progress " << ride.pilot->progress();
}

TEST(Autopilot, RestartsACrashedBikeAndRidesOn) {
    AutopilotRide ride(FlatCourse(FinishKind::Line));
    ride.RideUntil([&] { return ride.pilot->progress() > 60.0f; }, 30.0f);
    // The flag is set by hand, so the restart is tested without needing a real collision.
    ride.pilot->bike->crashed = true;
    // The clock starts again from 0 here, so the full 90 s are left for the restart and the rest
    // of the route.
    const float time = ride.RideUntil([&] { return PastTheEnd(ride); }, 90.0f);
    EXPECT_GT(time, 0.0f);
    EXPECT_EQ(ride.pilot->restarts(), 1);
}

TEST(Autopilot, TheSameCourseTwiceTakesTheSameTime) {
    float times[2];
    ks::Vector3 ends[2];
    for (int run = 0; run < 2; ++run) {
        AutopilotRide ride(FlatCourse(FinishKind::Line));
        times[run] = ride.RideUntil([&] { return PastTheEnd(ride); }, 90.0f);
        ends[run] = ride.position();
    }
    // Exact equality is intended: the steps are fixed and each run has a fresh world, so any
    // difference means state carried over or a result that varies between runs.
    EXPECT_EQ(times[0], times[1]);
    EXPECT_EQ(ends[0].x, ends[1].x);
    EXPECT_EQ(ends[0].z, ends[1].z);
}

}  // namespace
}  // namespace kickstand

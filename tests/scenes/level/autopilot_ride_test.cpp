#include "missions/autopilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "bike/my_bike.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/spline.h"
#include "missions/mission_catalogue.h"
#include "missions/numbered_finish.h"
#include "missions/obstacle_reset.h"
#include "scenes/level/level_course_extras.h"
#include "scenes/level/level_ground_objects.h"
#include "scenes/level/level_mission_components.h"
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

// The course's extras (ramps, fences, obstacles, block, chevrons) on their own track object.
using CourseBuilder = std::function<void(ks::World&, const Course&)>;

void BuildExtras(ks::World& world, const Course& course, ks::Handle<missions::FinishLine> finish = {}) {
    static std::vector<ks::SplineSample> samples;
    samples = ks::Spline(course.route).SampleByDistance(1.0f);
    world.CreateObject(std::string(missions::kObstacleResetObject))
        .AddComponent<missions::PonerPosicionesObstaculos>();
    ks::GameObject& root = world.CreateObject("Pista" + course.mission);
    BuildCourseExtras(
        {world, course, samples, root.transform(), &world.CreateObject("PanelColision"), finish});
}

// The riding set-up on flat ground with the autopilot in place of the keyboard and touch controls.
struct AutopilotRide {
    explicit AutopilotRide(const Course& course, const CourseBuilder& build = {}) : course(course) {
        MyBike::published = {};
        tw.Build([&](ks::World& world) {
            LevelTerrainData flat;
            flat.xMin = flat.zMin = -200.0f;
            flat.xMax = flat.zMax = 400.0f;
            flat.spacing = 4.0f;
            BuildLevelGroundCollider(world, LevelGround(flat));
            if (build) build(world, course);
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
        for (float t = 0.0f; t < maxSeconds; t += 0.02f) {
            tw.Step();
            worst = std::max(worst, offRoute());
            if (worstMiss) *worstMiss = worst;
            if (done()) return t + 0.02f;
        }
        return -1.0f;
    }

    Course course;
    ks::test::TestWorld tw;
    ks::Handle<MissionAutopilot> pilot;
    ks::Handle<ks::Rigidbody> body;
};

bool PastTheEnd(const AutopilotRide& ride) {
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
    EXPECT_EQ(ride.pilot->restarts(), 0);
    EXPECT_FALSE(ride.pilot->bike->crashed);
}

TEST(Autopilot, StopsInAStopZoneAndHoldsStill) {
    AutopilotRide ride(FlatCourse(FinishKind::StopZone));
    const float time = ride.RideUntil([&] { return ride.pilot->holding(); }, 90.0f);
    ASSERT_GT(time, 0.0f) << "never stopped; at " << ride.pilot->progress() << " m";
    const ks::Vector3 end = ride.course.route.back();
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
    ride.pilot->bike->crashed = true;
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
    EXPECT_EQ(times[0], times[1]);
    EXPECT_EQ(ends[0].x, ends[1].x);
    EXPECT_EQ(ends[0].z, ends[1].z);
}

// An object by name, active or not.
ks::Handle<ks::GameObject> Any(ks::test::TestWorld& tw, std::string_view name) {
    ks::Handle<ks::GameObject> found;
    tw.world().ForEachObject([&](ks::GameObject& o) {
        if (o.name() == name) found = &o;
    });
    return found;
}

// The highest the bike rose above the flat ground while riding [from, to] metres along.
struct RideRecord {
    float time = -1.0f;
    float worstMiss = 0.0f;
    float highest = 0.0f;
    ks::Vector3 at{};
};

RideRecord RideWatching(AutopilotRide& ride, float from, float to, float maxSeconds = 90.0f) {
    RideRecord r;
    for (float t = 0.0f; t < maxSeconds; t += 0.02f) {
        ride.tw.Step();
        const float along = ride.pilot->progress();
        if (along >= from && along <= to) {
            r.highest = std::max(r.highest, ride.position().y);
            r.worstMiss = std::max(r.worstMiss, ride.offRoute());
            if (r.at.x == 0.0f && along >= (from + to) * 0.5f) r.at = ride.position();
        }
        if (PastTheEnd(ride)) {
            r.time = t;
            break;
        }
    }
    return r;
}

TEST(CourseExtras, TheAutopilotJumpsARampSetOffTheCentreLineAndRidesOn) {
    Course c = FlatCourse(FinishKind::Line);
    c.ramps.push_back(
        {.at = 45.0f, .offset = 2.5f, .width = 4.0f, .length = 7.0f, .height = 1.2f, .speed = 13.0f});
    AutopilotRide ride(c, [](ks::World& w, const Course& k) { BuildExtras(w, k); });
    ASSERT_TRUE(ride.tw.Find("Ramp1"));
    const RideRecord r = RideWatching(ride, 40.0f, 60.0f);
    ASSERT_GT(r.time, 0.0f) << "stuck at " << ride.pilot->progress() << " m";
    EXPECT_GT(r.highest, 1.8f) << "the bike left the ramp's lip in the air";
    EXPECT_EQ(ride.pilot->restarts(), 0) << "landed upright";
}

TEST(CourseExtras, TheFencesOfASectionShowAroundTheBikeAndTheAutopilotKeepsOffThem) {
    Course c = FlatCourse(FinishKind::Line);
    c.roadWidth = 8.0f;
    c.sections.push_back({60.0f, 240.0f});
    AutopilotRide ride(c, [](ks::World& w, const Course& k) { BuildExtras(w, k); });
    ks::Handle<ks::GameObject> first = Any(ride.tw, "Vallas1");
    ASSERT_TRUE(first);
    ride.tw.Step(10);
    EXPECT_FALSE(first->activeSelf()) << "hidden before the bike arrives";
    ride.RideUntil([&] { return ride.pilot->progress() > 65.0f; }, 30.0f);
    ride.tw.Step(2);
    EXPECT_TRUE(first->activeSelf()) << "shown while the bike is inside";
    const RideRecord r = RideWatching(ride, 60.0f, 240.0f);
    ASSERT_GT(r.time, 0.0f);
    EXPECT_FALSE(first->activeSelf()) << "hidden once the bike has left";
    EXPECT_LT(r.worstMiss, c.roadWidth * 0.5f - 0.8f) << "kept off the fences";
    EXPECT_EQ(ride.pilot->restarts(), 0);
}

TEST(CourseExtras, TheAutopilotRidesAroundAnObstacleInItsLane) {
    Course c = FlatCourse(FinishKind::Line);
    c.obstacles.push_back({.at = 70.0f, .offset = 0.5f, .size = {2.0f, 1.0f, 2.0f}, .mass = 40.0f});
    AutopilotRide ride(c, [](ks::World& w, const Course& k) { BuildExtras(w, k); });
    ks::Handle<ks::GameObject> box = ride.tw.Find("Obstacle1");
    ASSERT_TRUE(box);
    ride.tw.Step(30);
    const ks::Vector3 rest = box->transform().position();
    const RideRecord r = RideWatching(ride, 0.0f, 1000.0f);
    ASSERT_GT(r.time, 0.0f);
    EXPECT_LT((box->transform().position() - rest).magnitude(), 0.05f) << "never touched";
    EXPECT_EQ(ride.pilot->restarts(), 0);
}

TEST(CourseExtras, PassingTheTriggerRaisesMissionFourteensBlockForTheRestOfTheVisit) {
    Course c = FlatCourse(FinishKind::StopZone);
    c.mission = "14";
    // Closes a side road leaving the first straight to the left.
    c.blocks.push_back({.at = 70.0f, .triggerAt = 30.0f, .offset = -14.0f, .yaw = 90.0f});
    AutopilotRide ride(c, [](ks::World& w, const Course& k) {
        const missions::Mission& m = *missions::FindMission("14");
        AddStartLineComponents(w.CreateObject(std::string(m.startLine)), m.component);
        ks::GameObject& finish = w.CreateObject(std::string(m.finish));
        finish.transform().SetPosition({500.0f, 0.0f, 500.0f});
        BuildExtras(w, k, &AddNumberedFinish(finish, m.component));
    });
    ks::Handle<ks::GameObject> block = Any(ride.tw, "Block14");
    ASSERT_TRUE(block);
    ride.RideUntil([&] { return ride.pilot->progress() > 25.0f; }, 20.0f);
    EXPECT_FALSE(block->activeSelf()) << "the short way is open before the trigger";
    ride.RideUntil([&] { return ride.pilot->progress() > 35.0f; }, 20.0f);
    ride.tw.Step(2);
    EXPECT_TRUE(block->activeSelf());
    ride.tw.world().Find(missions::FindMission("14")->finish)->SendMessage("ResetMeta14");
    ride.tw.Step(10);
    EXPECT_TRUE(block->activeSelf()) << "a retry leaves the short way closed";
}

TEST(CourseExtras, ChevronsAnnounceEachSharpBendOnItsOutside) {
    const Course c = FlatCourse(FinishKind::Line);
    const std::vector<ks::SplineSample> samples = ks::Spline(c.route).SampleByDistance(1.0f);
    const std::vector<CourseBend> bends = FindCourseBends(samples);
    // The S-bend (right then left ... ) and the hairpin; the long straights have none.
    ASSERT_GE(bends.size(), 3u);
    EXPECT_GT(bends.front().at, 60.0f) << "the first 90 m run straight";
    for (std::size_t i = 1; i < bends.size(); ++i) EXPECT_GE(bends[i].at - bends[i - 1].at, 60.0f);
    EXPECT_EQ(bends.front().direction, 1) << "the route first bends right (towards +x)";
    ks::test::TestWorld tw;
    tw.Build([&](ks::World& w) { BuildExtras(w, c); });
    ks::Handle<ks::GameObject> board = tw.Find("Chevron1");
    ASSERT_TRUE(board);
    EXPECT_LT(board->transform().position().x, 0.0f) << "on the left, outside a right-hand bend";
}

}  // namespace
}  // namespace kickstand

// Only the chosen course is shown, so courses may share a start and cross each other; but no trigger of
// one course may lie on another's road, where a rider of that other course would set it off if it ever
// woke. And every course ends where the game fixes its finish: on a stop zone's or a lift's spot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/quaternion.h"
#include "engine/render/spline.h"
#include "missions/finish_lift.h"
#include "missions/finish_variants.h"
#include "missions/mission_catalogue.h"
#include "scenes/level/level_course_roads.h"

namespace kickstand {
namespace {

using ks::Vector3;

float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A course's centre line, sampled every metre.
struct Road {
    const Course* course;
    std::vector<ks::SplineSample> samples;

    explicit Road(const Course& c) : course(&c), samples(ks::Spline(c.route).SampleByDistance(1.0f)) {}

    // The flat distance from p to the centre line.
    float DistanceTo(Vector3 p) const {
        float best = 1e30f;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            const Vector3 a = samples[i - 1].position, b = samples[i].position;
            const float ex = b.x - a.x, ez = b.z - a.z, len2 = ex * ex + ez * ez;
            const float t =
                len2 > 0.0f ? std::clamp(((p.x - a.x) * ex + (p.z - a.z) * ez) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(p.x - (a.x + ex * t), p.z - (a.z + ez * t)));
        }
        return best;
    }

    // Where the course is this far along, and which way it runs there (flat, unit).
    std::pair<Vector3, Vector3> At(float distance) const {
        const ks::SplineSample* best = &samples.front();
        for (const ks::SplineSample& s : samples)
            if (std::abs(s.distance - distance) < std::abs(best->distance - distance)) best = &s;
        Vector3 f = best->tangent;
        f.y = 0.0f;
        return {best->position, f.normalized()};
    }
};

// The ground a trigger covers, as a rectangle across the road: `across` wide, `along` deep.
struct Footprint {
    std::string what;
    Vector3 centre, forward;
    float across, along;

    std::vector<Vector3> Points() const {
        const Vector3 right{forward.z, 0.0f, -forward.x};
        std::vector<Vector3> out;
        for (float a = -0.5f; a <= 0.5f; a += 0.125f)
            for (float b = -0.5f; b <= 0.5f; b += 0.5f)
                out.push_back(centre + right * (a * across) + forward * (b * along));
        return out;
    }
};

// The triggers the Level builds for a course, in the sizes it builds them.
std::vector<Footprint> Triggers(const Road& road) {
    const Course& c = *road.course;
    const float w = c.roadWidth;
    std::vector<Footprint> out;
    const auto add = [&](std::string what, float at, float across, float along) {
        const auto [p, f] = road.At(at);
        out.push_back({std::move(what), p, f, across, along});
    };
    add("the starting line", c.startLineAt, w + 4.0f, 1.0f);
    const float end = road.samples.back().distance;
    if (c.finish == FinishKind::StopZone)
        add("the stop zone", end, 5.0f, 5.0f);
    else
        add("the finish", end, w + 4.0f, 2.0f);
    for (std::size_t g = 0; g < c.gates.size(); ++g)
        add("gate C" + std::to_string(g), c.gates[g], w + 2.0f, 1.5f);
    for (std::size_t i = 0; i < c.cones.size(); ++i) {
        const auto [p, f] = road.At(c.cones[i].at);
        const Vector3 right{f.z, 0.0f, -f.x};
        out.push_back({"cone " + std::to_string(i + 1), p + right * c.cones[i].offset, f, 0.9f, 0.9f});
    }
    for (std::size_t i = 0; i < c.blocks.size(); ++i)
        add("block trigger " + std::to_string(i + 1), c.blocks[i].triggerAt, w + 4.0f, 1.5f);
    // A fenced stretch wakes its fences from zones of about 15 m along the road.
    for (const CourseSection& s : c.sections) {
        const int pieces = std::max(1, static_cast<int>(std::ceil((s.to - s.from) / 15.0f)));
        const float step = (s.to - s.from) / static_cast<float>(pieces);
        for (int i = 0; i < pieces; ++i)
            add("fenced stretch " + std::to_string(static_cast<int>(s.from)) + "-" +
                    std::to_string(static_cast<int>(s.to)),
                s.from + step * (static_cast<float>(i) + 0.5f), w + 2.0f, step + 3.0f);
    }
    return out;
}

// Triggers that the game's fixed start poses and finishes put on another course's road, whatever the
// courses do: the trigger's course, what it is, the road's course, and why it cannot move.
struct Allowed {
    const char* course;
    const char* what;
    const char* road;
};
constexpr Allowed kForcedByFixedPlaces[] = {
    // Mission 2 and T1 start 33 m apart on one line, facing each other: each starts on the other's road.
    {"2", "the starting line", "T1"},
    {"T1", "the starting line", "2"},
    {"T1", "gate C0", "2"},
    // Missions 1, 4 and 14 start facing the hill's stop zone (of 4 and 14), 216 m straight ahead, and
    // T8 starts 4 m before it, facing it.
    {"4", "the stop zone", "1"},
    {"14", "the stop zone", "1"},
    {"4", "the stop zone", "14"},
    {"14", "the stop zone", "4"},
    {"4", "the stop zone", "T8"},
    {"14", "the stop zone", "T8"},
    {"T8", "the starting line", "1"},
    {"T8", "the starting line", "4"},
    {"T8", "the starting line", "14"},
    // Mission 15's stop zone stands 6 m from mission 6's start pose.
    {"15", "the stop zone", "6"},
    // Missions 12 and 13 start 21 m ahead of missions 1, 4, 14, 15 and 16, facing the same way: their
    // line lies on those courses' first straight.
    {"12", "the starting line", "1"},
    {"12", "the starting line", "4"},
    {"12", "the starting line", "14"},
    {"12", "the starting line", "15"},
    {"12", "the starting line", "16"},
    {"13", "the starting line", "1"},
    {"13", "the starting line", "4"},
    {"13", "the starting line", "14"},
    {"13", "the starting line", "15"},
    {"13", "the starting line", "16"},
};

// The entry that lets this trigger lie on that road, if any.
const Allowed* Allowance(const Course& trigger, const std::string& what, const Course& road) {
    for (const Allowed& a : kForcedByFixedPlaces)
        if (trigger.mission == a.course && what == a.what && road.mission == a.road) return &a;
    return nullptr;
}

bool ShareAStart(const Course& a, const Course& b) {
    return Flat(a.route.front(), b.route.front()) < 1.0f;
}

TEST(CourseOverlap, NoTriggerOfOneCourseLiesOnAnothersRoad) {
    const std::vector<Course> courses = LoadBuiltCourses();
    ASSERT_EQ(courses.size(), BuiltCourseIds().size()) << "every built course loads";
    std::vector<const Allowed*> needed;
    std::vector<Road> roads;
    for (const Course& c : courses) roads.emplace_back(c);
    for (const Road& mine : roads)
        for (const Footprint& trigger : Triggers(mine))
            for (const Road& other : roads) {
                if (other.course == mine.course) continue;
                // Courses that share a start pose share its starting stretch: one place, one line.
                if (trigger.what == "the starting line" && ShareAStart(*mine.course, *other.course)) continue;
                float nearest = 1e30f;
                for (const Vector3& p : trigger.Points()) nearest = std::min(nearest, other.DistanceTo(p));
                if (const Allowed* a = Allowance(*mine.course, trigger.what, *other.course)) {
                    if (nearest < other.course->roadWidth * 0.5f) needed.push_back(a);
                    continue;
                }
                EXPECT_GE(nearest, other.course->roadWidth * 0.5f)
                    << "mission " << mine.course->mission << ": " << trigger.what
                    << " lies on the road of mission " << other.course->mission << ", " << nearest
                    << " m from its centre line";
            }
}

TEST(CourseOverlap, TheCheckSeesATriggerOnAnotherRoad) {
    // Two crossing roads: a gate at the crossing lies on the other road, one 40 m past it does not.
    Course a, b;
    a.mission = "T2";
    a.route = {{0, 0, -100}, {0, 0, 0}, {0, 0, 100}};
    a.gates = {100.0f, 140.0f};
    b.mission = "7";
    b.route = {{-100, 0, 0}, {0, 0, 0}, {100, 0, 0}};
    const Road ra(a), rb(b);
    std::vector<float> nearest;
    for (const Footprint& f : Triggers(ra))
        if (f.what.rfind("gate", 0) == 0) {
            float d = 1e30f;
            for (const Vector3& p : f.Points()) d = std::min(d, rb.DistanceTo(p));
            nearest.push_back(d);
        }
    ASSERT_EQ(nearest.size(), 2u);
    EXPECT_LT(nearest[0], b.roadWidth * 0.5f);
    EXPECT_GT(nearest[1], b.roadWidth * 0.5f);
}

TEST(CourseOverlap, EveryCourseEndsOnItsFixedFinish) {
    for (const Course& c : LoadBuiltCourses()) {
        SCOPED_TRACE("mission " + c.mission);
        const missions::Mission& m = *missions::FindMission(c.mission);
        const Vector3 end = c.route.back();
        if (m.kind == missions::MissionKind::Scored) {
            EXPECT_LT(Flat(end, missions::LiftPositionsOf(m.t).low), 0.5f) << "under its lift";
        } else if (const auto zone = missions::FinishVariantOf(m.component).stopZone) {
            EXPECT_EQ(c.finish, FinishKind::StopZone);
            EXPECT_LT(Flat(end, zone->low), 0.5f) << "under its stop zone";
        } else {
            EXPECT_NE(c.finish, FinishKind::StopZone) << "only the game's stop zones stand still";
        }
    }
}

}  // namespace
}  // namespace kickstand

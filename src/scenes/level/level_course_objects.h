#pragma once
// One built course in the Level: its track (`Pista…`: road, starting line with the run's timer and
// start trigger, finish, gates and lift) and its interface (`Canvas…`: run time, result, panels, best
// times, coins), as the level set-up shows and hides them.

#include <vector>

#include "engine/core/handle.h"
#include "missions/course.h"
#include "missions/level_mission_times.h"

namespace ks {
class GameObject;
class Rigidbody;
class World;
}  // namespace ks

namespace kickstand {

namespace missions {
class FinishLine;
class RunTimer;
}  // namespace missions

struct CourseObjects {
    ks::Handle<ks::GameObject> pista;
    ks::Handle<ks::GameObject> canvas;
    ks::Handle<ks::GameObject> startLine;
    ks::Handle<ks::GameObject> finish;
    ks::Handle<missions::RunTimer> timer;
    ks::Handle<missions::FinishLine> finishLine;
    /// T missions: `C0` ... in route order.
    std::vector<ks::Handle<ks::GameObject>> gates;
};

/// Builds the course's track and interface; `bikeBody` is the ridden bike's (a stop zone's `rb`).
CourseObjects BuildLevelCourse(ks::World& world, const Course& course, const LevelMissionTimes& times,
                               ks::Handle<ks::Rigidbody> bikeBody);

}  // namespace kickstand

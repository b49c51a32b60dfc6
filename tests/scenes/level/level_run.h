#pragma once
// The Level opened headless in a test world, with a mission chosen as `--mission` chooses it.

#include <string_view>

#include "bike/my_bike.h"
#include "engine/core/world.h"
#include "missions/level_launch.h"
#include "missions/level_missions.h"
#include "scenes/level/level_autopilot_run.h"
#include "scenes/level/level_scene.h"
#include "support/test_world.h"

namespace kickstand::test {

// The Level opened headless with a mission chosen as `--mission` chooses it (or none); opening it
// again in the same world is a second visit with what the first one saved.
struct LevelRun {
    explicit LevelRun(const char* mission, bool autopilot = false) { Open(mission, autopilot); }
    ~LevelRun() { SetLevelRunOptions({}); }
    void Open(const char* mission, bool autopilot) {
        MyBike::published = {};
        SetLevelRunOptions({autopilot});
        if (mission) WriteMissionChoice(*FindLevelMission(mission));
        tw.Build(BuildLevel, kLevelScene);
        tw.Step();
    }
    // Rides until the autopilot ends the run.
    void RideToTheEnd(float maxSeconds = 300.0f) {
        for (float t = 0.0f; !LastAutopilotVerdict().finished && t < maxSeconds; t += 1.0f / 60.0f)
            tw.Step(1, 1.0f / 60.0f);
    }
    // How many objects of every loaded scene carry this name, active or not.
    int Named(std::string_view name) {
        int n = 0;
        tw.world().ForEachObject([&](ks::GameObject& o) { n += o.name() == name ? 1 : 0; });
        return n;
    }
    // How many active objects carry this name.
    int NamedActive(std::string_view name) {
        int n = 0;
        tw.world().ForEachObject(
            [&](ks::GameObject& o) { n += o.name() == name && o.activeInHierarchy() ? 1 : 0; });
        return n;
    }
    ks::test::TestWorld tw;
};

}  // namespace kickstand::test

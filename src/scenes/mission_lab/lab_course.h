#pragma once
// The MissionLab's missions: mission 1's plain straight, the stop zones of missions 6 and 15 (15 with
// its block), T3's 27 arch gates with its key checkpoint partway and its finish on the lift, their
// painted lanes, and the obstacle reset on "MagicUI". The HUD wires panels and labels into what this
// returns.

#include <vector>

#include "engine/render/spline.h"

#include "missions/checkpoint.h"
#include "missions/numbered_finish.h"
#include "missions/run_timer.h"
#include "missions/scored_finish.h"
#include "scenes/mission_lab/lab_tuning.h"

namespace ks {
class World;
}

namespace kickstand {

struct LabCourse {
    ks::Handle<missions::Crono> timer1;
    ks::Handle<missions::Crono6> timer6;
    ks::Handle<missions::Crono15> timer15;
    ks::Handle<missions::Crono19> timerT3;
    ks::Handle<missions::Meta1> finish1;
    ks::Handle<missions::Meta6> finish6;
    ks::Handle<missions::Meta15> finish15;
    ks::Handle<missions::Meta19> finishT3;
    ks::Handle<ks::GameObject> block15;
};

/// T3's gates, in riding order: where each stands and which way it faces (yaw, degrees).
struct GatePlacement {
    ks::Vector3 position;
    float yaw = 0.0f;
};
std::vector<GatePlacement> T3Gates();
/// The line T3's gates follow, from its starting line to its finish.
ks::Spline T3Course();
/// The gate carrying T3's key checkpoint.
inline constexpr int kT3KeyGate = 14;

LabCourse BuildLabCourse(ks::World& world, const MissionLabTuning& tuning);

}  // namespace kickstand

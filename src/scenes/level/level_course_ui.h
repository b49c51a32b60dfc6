#pragma once
// A mission's interface in the Level (`Canvas1` ... `CanvasT9`): the run time, the result, the winner
// and loser panels (or a T mission's result panel with its objective ticks), the best times, the
// first-pass marker and the coins, in the player's language.

#include "missions/level_mission_times.h"
#include "missions/mission_catalogue.h"

namespace ks {
class GameObject;
class World;
}  // namespace ks

namespace kickstand {

namespace missions {
class FinishLine;
class RunTimer;
}  // namespace missions

/// The collision panel a cone hit shows, a child of the canvas.
inline constexpr const char* kConePanelName = "PanelColision";

/// Builds the canvas and wires its labels and panels into the timer and the finish.
ks::GameObject& BuildLevelCourseUi(ks::World& world, const missions::Mission& mission,
                                   const LevelMissionTimes& times, missions::RunTimer& timer,
                                   missions::FinishLine& finish);

}  // namespace kickstand

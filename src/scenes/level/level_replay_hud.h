#pragma once
// The replay's part of the riding HUD ("ReplayHud"): the split label under the time to beat, the
// restart-run button at the top right, and the run's results shown with the result panel: the speed
// plot, "Export" and the line that says where the export went.

namespace ks {
class World;
}  // namespace ks

namespace kickstand {

class LevelReplay;

inline constexpr const char* kReplayHudName = "ReplayHud";
inline constexpr const char* kReplayResultsName = "ReplayResults";

/// Builds the HUD and wires it into the replay, its splits and its instant restart.
void BuildLevelReplayHud(ks::World& world, LevelReplay& replay);

}  // namespace kickstand

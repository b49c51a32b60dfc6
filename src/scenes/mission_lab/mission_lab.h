#pragma once
// "MissionLab": the mission rules on one coastal flat. Mission 1 (a plain straight), the stop zones of
// missions 6 and 15 (15 with a block on a button), T3 with 27 arch gates, its key checkpoint partway
// and its finish on the lift, a cone slalom, two overlapping fenced sections and movable crates; the
// TestTrack's bike set-up; the coin wallet on "MagicCoins", a stand-in for the adverts on "ADS", the
// obstacle reset on "MagicUI"; a board of times and the result panels, each with Retry (or
// Backspace), which puts every mission, obstacle and the bike back.

namespace ks {
class SceneRegistry;
class World;
}  // namespace ks

namespace kickstand {

inline constexpr const char* kMissionLabScene = "MissionLab";

void BuildMissionLab(ks::World& world);
void RegisterMissionLab(ks::SceneRegistry& scenes);

}  // namespace kickstand

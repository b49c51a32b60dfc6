#pragma once
// The "Level": the ground of every mission, the built courses with their interfaces, the riding set-up
// and the level set-up that shows only the chosen mission (or none, with the bikes on the rest pad).

namespace ks {
class SceneRegistry;
class World;
}  // namespace ks

namespace kickstand {

inline constexpr const char* kLevelScene = "Level";

struct LevelRunOptions {
    /// The autopilot rides the chosen mission in place of the keyboard and touch controls and ends the
    /// run after the judgement, printing the result.
    bool autopilot = false;
};

/// Applies to every later build of the Level in this process.
void SetLevelRunOptions(const LevelRunOptions& options);
const LevelRunOptions& CurrentLevelRunOptions();

void BuildLevel(ks::World& world);
void RegisterLevel(ks::SceneRegistry& scenes);

}  // namespace kickstand

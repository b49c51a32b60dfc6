#pragma once
// `--mission ID` and `--autopilot` for the executable: the id is checked before anything is written
// (a bad one exits 2 naming it), the choice is stored as the menu stores it and the Level opens; with
// the autopilot the exit code says whether the mission was passed.

#include <optional>

namespace ks {
class Application;
struct AppOptions;
}  // namespace ks

namespace kickstand {

/// The exit code when the command line cannot start a mission (the error is printed); empty when fine.
std::optional<int> CheckLevelCommandLine(const ks::AppOptions& options);
/// Stores the chosen mission and makes the Level the first scene.
void ApplyLevelCommandLine(const ks::AppOptions& options, ks::Application& app);
/// The run's exit code: an autopilot run that did not pass exits 1.
int LevelExitCode(const ks::AppOptions& options, int runCode);

}  // namespace kickstand

#pragma once
// `--replay FILE` for the executable: the file is read and checked against this game's tuning before
// anything starts (a refused file exits 1 with its one line), its mission is chosen as the menu
// chooses one and the Level opens on it; the exit code says whether the ride reproduced the recording.

#include <optional>

namespace ks {
class Application;
struct AppOptions;
}  // namespace ks

namespace kickstand {

/// The exit code when the replay cannot be played (the reason is printed); empty when fine or none.
std::optional<int> CheckReplayCommandLine(const ks::AppOptions& options);
/// Chooses the replay's mission; true when there is a replay (the Level opens on it).
bool ApplyReplayCommandLine(const ks::AppOptions& options);
/// The run's exit code with a replay: 1 unless it finished and reproduced the recording.
int ReplayExitCode(const ks::AppOptions& options, int runCode);

}  // namespace kickstand

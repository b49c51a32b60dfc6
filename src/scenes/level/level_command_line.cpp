/*
 * Turns the mission and autopilot options into a start-up check, a stored choice and an exit code.
 * The check must come before ApplyLevelCommandLine, which relies on the mission id parsing.
 */
#include "scenes/level/level_command_line.h"

#include <cstdio>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "missions/level_launch.h"
#include "scenes/level/level_autopilot_run.h"
#include "scenes/level/level_scene.h"

namespace kickstand {

std::optional<int> CheckLevelCommandLine(const ks::AppOptions& options) {
    if (options.mission.empty()) return std::nullopt;
    const MissionChoice choice = ParseMissionChoice(options.mission);
    if (choice.mission) return std::nullopt;
    std::fprintf(stderr, "kickstand: %s\n", choice.error.c_str());
    return 2;
}

void ApplyLevelCommandLine(const ks::AppOptions& options, ks::Application& app) {
    SetLevelRunOptions({options.autopilot});
    if (options.mission.empty()) return;
    WriteMissionChoice(*ParseMissionChoice(options.mission).mission);
    app.SetDefaultScene(kLevelScene);
}

int LevelExitCode(const ks::AppOptions& options, int runCode) {
    // A failing run code is kept as it is; the verdict can only turn a 0 into a 1, also when the
    // autopilot never finished.
    if (runCode != 0 || !options.autopilot) return runCode;
    const AutopilotVerdict& verdict = LastAutopilotVerdict();
    return verdict.finished && verdict.passed ? 0 : 1;
}

}  // namespace kickstand

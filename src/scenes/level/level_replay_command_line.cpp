/*
 * Connects the replay option of the command line to the Level: CheckReplayCommandLine reads the
 * file and stores the run, ApplyReplayCommandLine selects its mission, and ReplayExitCode turns
 * the verdict into the exit code after the run.
 */
#include "scenes/level/level_replay_command_line.h"

#include <cstdio>

#include "engine/app/app_options.h"
#include "missions/level_launch.h"
#include "replay/replay_file.h"
#include "scenes/level/level_replay.h"

namespace kickstand {

// A returned number is an exit code to stop with; nullopt means carry on, with or without a
// replay.
std::optional<int> CheckReplayCommandLine(const ks::AppOptions& options) {
    if (options.replay.empty()) return std::nullopt;
    ks::Result<RunRecord> record = ReadReplayFile(options.replay, {.tuningDigest = LevelTuningDigest()});
    if (!record) {
        std::fprintf(stderr, "%s\n", record.error().c_str());
        return 1;
    }
    if (!ParseMissionChoice(record->header.missionId).mission) {
        std::fprintf(stderr, "Replay \"%s\" refused: mission %s is not a mission of the Level\n",
                     options.replay.string().c_str(), record->header.missionId.c_str());
        return 1;
    }
    LevelReplayOptions replay = CurrentLevelReplayOptions();
    replay.replay = std::move(record).value();
    replay.replayFile = options.replay.string();
    SetLevelReplayOptions(std::move(replay));
    return std::nullopt;
}

bool ApplyReplayCommandLine(const ks::AppOptions& options) {
    const LevelReplayOptions& replay = CurrentLevelReplayOptions();
    if (options.replay.empty() || !replay.replay) return false;
    // The mission can be dereferenced because the check stored only runs whose mission parses.
    WriteMissionChoice(*ParseMissionChoice(replay.replay->header.missionId).mission);
    return true;
}

// A failing run code is passed on unchanged. A replay that was cut short counts as failed: run
// code 0 with finished false gives 1.
int ReplayExitCode(const ks::AppOptions& options, int runCode) {
    if (runCode != 0 || options.replay.empty()) return runCode;
    const ReplayVerdict& verdict = LastReplayVerdict();
    return verdict.finished && verdict.reproduced ? 0 : 1;
}

}  // namespace kickstand

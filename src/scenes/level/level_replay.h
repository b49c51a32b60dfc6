#pragma once
// The Level's runs as replays: every run of the chosen mission is recorded from the level's set-up (or
// the last restart) to 2 s after its judgement; a passing run faster than the kept best becomes the
// mission's best-run file. With a replay to play (`--replay FILE`), the hub is driven from its input
// track instead, the ride is recorded again and compared tick by tick with the file's poses, and the run
// ends printing "replay=<file> mission=<id> ticks=<n> max_pose_error_mm=<x> run_time=<s>
// recorded_run_time=<s> passed=<0|1>".
//
// Its object must be created before the bikes: the driver writes the hub, this reads the run's state,
// the recorder reads the hub, then the bike rides.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"
#include "missions/autopilot_route.h"
#include "missions/cargar_nivel1.h"
#include "replay/replay_hub_driver.h"
#include "replay/run_recorder.h"
#include "scenes/level/level_course_objects.h"
#include "scenes/level/level_replay_ghost.h"
#include "scenes/level/level_replay_splits.h"
#include "scenes/level/level_ridden_bike.h"
#include "scenes/prefabs/replay_viewer.h"
#include "scenes/prefabs/results_plot.h"

namespace ks {
class World;
}  // namespace ks

namespace kickstand {

inline constexpr const char* kLevelReplayObject = "LevelReplay";

/// What the executable asks of the Level's replays.
struct LevelReplayOptions {
    /// A run to re-simulate in place of the player (read and checked by the command line).
    std::optional<RunRecord> replay;
    /// The file it came from (for the report line).
    std::string replayFile;
    /// Where best runs and exports go; empty: the running application's data folder.
    std::filesystem::path dataDirectory;
};
void SetLevelReplayOptions(LevelReplayOptions options);
const LevelReplayOptions& CurrentLevelReplayOptions();

/// What the last re-simulation found; the executable's exit code comes from it.
struct ReplayVerdict {
    bool finished = false;
    bool reproduced = false;
    /// The largest position error over the ride (mm).
    float maxPoseErrorMm = 0.0f;
    std::string line;
};
const ReplayVerdict& LastReplayVerdict();

/// The digest of the data a Level ride depends on: the bike's tuning, the level's terrain, times and
/// courses.
std::uint64_t LevelTuningDigest();

class LevelReplay final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LevelReplay"; }

    ks::Handle<ReplayHubDriver> driver;
    ks::Handle<RunRecorder> recorder;
    ks::Handle<CargarNivel1> setup;
    ks::Handle<LevelRiddenBike> ridden;
    /// The best run's ghost (not while a replay plays).
    ks::Handle<LevelGhost> ghost;
    /// Per launcher index: the built course's objects (empty handles where none is built).
    std::array<CourseObjects, kLevelMissionCount> objects;
    /// Per launcher index: the loosest time to beat (s) and the course, where built.
    std::array<float, kLevelMissionCount> loosest{};
    std::array<std::optional<Course>, kLevelMissionCount> courses;
    /// The HUD's splits, the results shown with the result panel, its plot and the export line.
    ks::Handle<LevelSplits> splits;
    ks::Handle<ks::GameObject> results;
    ks::Handle<ResultsPlot> plot;
    ks::Handle<ks::Text> exportLine;

    /// Button operation: writes the last judged run to "exports/<mission>-<run time>.ksreplay" in the
    /// data folder and shows the full path (or what went wrong). The argument is ignored.
    void Export(const std::string& ignored = {});
    /// Button operation: opens the viewer on the last judged run (the results come back when it
    /// closes). The argument is ignored.
    void WatchReplay(const std::string& ignored = {});
    ks::Handle<ReplayViewer> viewer;
    /// Plays a replay file (one dropped on the window): a file this game can play opens the Level on
    /// its mission, re-simulated; a refused one is logged and its line shown. False when refused.
    bool PlayFile(const std::filesystem::path& file);
    /// Where the last export went; empty before one succeeded.
    const std::filesystem::path& lastExport() const { return lastExport_; }

    /// Starts a new recording of the chosen mission (a restart begins a new run).
    void BeginRun();
    /// The last finished run (judged and its tail recorded), if any.
    const std::optional<RunRecord>& lastRun() const { return lastRun_; }
    /// The chosen mission's launcher index.
    std::optional<std::size_t> mission() const { return mission_; }
    /// Where best runs are kept; empty when there is no data folder.
    std::filesystem::path dataDirectory() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    void Watch();
    void FinishRun();
    void FinishReplay();
    void ShowResults(const RunRecord& run);
    void FollowBest(RunRecord best);
    void RideReplayedBike();

    std::optional<std::size_t> mission_;
    std::uint64_t digest_ = 0;
    std::optional<RunRecord> lastRun_;
    /// The run being re-simulated and its file.
    std::optional<RunRecord> replayed_;
    std::string replayedFile_;
    std::optional<AutopilotRoute> route_;
    std::vector<float> splitDistances_;
    std::vector<std::optional<float>> bestSplits_;
    std::vector<float> bestSpeeds_;
    std::filesystem::path lastExport_;
    bool started_ = false;
    bool judged_ = false;
    bool crossed_ = false;
    bool beginPending_ = false;
    bool replaying_ = false;
    bool replayDone_ = false;
};

/// Creates the replay object (driver, this, recorder, the instant restart), to be called before the
/// bikes are built.
LevelReplay& AddLevelReplay(ks::World& world);
/// Wires it once the bikes and the set-up exist.
void WireLevelReplay(LevelReplay& replay, ks::Handle<controlHub> hub, ks::Handle<CargarNivel1> setup,
                     ks::Handle<LevelRiddenBike> ridden);

}  // namespace kickstand

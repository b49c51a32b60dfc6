/*
 * Records runs of the chosen mission, keeps the best one to race against, and can re-simulate a
 * saved run to check that it comes out the same. AddLevelReplay creates the components,
 * WireLevelReplay connects them once the bikes exist, and Start then picks between riding and
 * replaying. From there Watch, called on physics ticks and on frames, moves a run from recording
 * to start line to judgement, and FinishRun or FinishReplay closes it. The options and the verdict
 * are static, so they survive the scene reload that PlayFile uses to start a replay.
 */
#include "scenes/level/level_replay.h"

#include <cmath>
#include <cstdio>

#include "bike/my_bike.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/world.h"
#include "engine/render/dropped_files.h"
#include "missions/level_launch.h"
#include "missions/level_missions.h"
#include "missions/mission_catalogue.h"
#include "missions/numbered_finish.h"
#include "missions/run_timer.h"
#include "missions/scored_finish.h"
#include "missions/start_trigger.h"
#include "progress/magic_moto.h"
#include "progress/shop_catalogue.h"
#include "replay/best_run_keeper.h"
#include "replay/pose_comparer.h"
#include "replay/replay_file.h"
#include "replay/tuning_digest.h"
#include "rider/cameras/cam_switcher.h"
#include "rider/speedometer/my_speedometer.h"
#include "scenes/level/level_replay_hud.h"
#include "scenes/level/level_replay_restart.h"
#include "scenes/prefabs/ghost_bike.h"

namespace kickstand {

namespace {

// Function-local, so it is built on first use and outlives each scene: PlayFile leaves a replay
// here for the next Level's Start to take.
LevelReplayOptions& Options() {
    static LevelReplayOptions options;
    return options;
}

// Filled by FinishReplay and cleared whenever a new replay is set going, so an old result can't
// pass for the new one.
ReplayVerdict& Verdict() {
    static ReplayVerdict verdict;
    return verdict;
}

// Judged in the hundredths the labels show, as the finishes judge.
float Hundredths(float seconds) {
    // 61.234 becomes 61.23 and passes a limit of 61.23, while 61.236 becomes 61.24 and fails it.
    // Both sides of a comparison must go through this.
    return std::round(seconds * 100.0f) / 100.0f;
}

// The time is held by the two finish families rather than read through their base, hence the
// casts. A finish of neither family gives 0.
float JudgedTime(const missions::FinishLine& finish) {
    if (auto* n = dynamic_cast<const missions::NumberedFinish*>(&finish)) return n->TiempoB;
    if (auto* s = dynamic_cast<const missions::ScoredFinish*>(&finish)) return s->TiempoB;
    return 0.0f;
}

}  // namespace

void SetLevelReplayOptions(LevelReplayOptions options) {
    Options() = std::move(options);
}

const LevelReplayOptions& CurrentLevelReplayOptions() {
    return Options();
}

const ReplayVerdict& LastReplayVerdict() {
    return Verdict();
}

// The same digest is used to read replay files, to label new recordings and to open the best-run
// keeper, so all three must come from this one list of folders.
std::uint64_t LevelTuningDigest() {
    std::vector<std::string> files = DataFilesIn("bike");
    for (const char* folder : {"level", "level/courses"})
        for (std::string& f : DataFilesIn(folder)) files.push_back(std::move(f));
    return TuningDigest(std::move(files));
}

LevelReplay& AddLevelReplay(ks::World& world) {
    ks::GameObject& o = world.CreateObject(kLevelReplayObject);
    // The driver writes the hub, the replay watches the run, the recorder reads the hub.
    ReplayHubDriver& driver = o.AddComponent<ReplayHubDriver>();
    LevelReplay& replay = o.AddComponent<LevelReplay>();
    RunRecorder& recorder = o.AddComponent<RunRecorder>();
    replay.driver = &driver;
    replay.recorder = &recorder;
    // The restart component is added last and gets only the replay here; its hub and set-up come
    // with WireLevelReplay.
    o.AddComponent<LevelInstantRestart>().replay = &replay;
    return replay;
}

// Must run after AddLevelReplay and before the replay's Start, which reads the set-up, the ridden
// bike and the ghost.
void WireLevelReplay(LevelReplay& replay, ks::Handle<controlHub> hub, ks::Handle<CargarNivel1> setup,
                     ks::Handle<LevelRiddenBike> ridden) {
    replay.driver->hub = hub;
    replay.recorder->hub = hub;
    replay.setup = setup;
    replay.ridden = ridden;
    ks::Handle<LevelInstantRestart> restart = replay.gameObject().GetComponent<LevelInstantRestart>();
    restart->setup = setup;
    restart->hub = hub;
    // Built after the bikes, so a look-up by name finds the ridden bike's parts first.
    LevelGhost& ghost = replay.gameObject().AddComponent<LevelGhost>();
    ghost.ghost = BuildGhostBike(replay.world());
    replay.ghost = &ghost;
    BuildLevelReplayHud(replay.world(), replay);
    replay.viewer = &BuildReplayViewer(replay.world());
}

void LevelReplay::Awake() {
    RegisterOperation("Export", &LevelReplay::Export);
    RegisterOperation("Replay", &LevelReplay::WatchReplay);
}

// An explicit folder in the options wins. The result can still be empty, and callers must check
// for that before they read or write files.
std::filesystem::path LevelReplay::dataDirectory() const {
    if (!Options().dataDirectory.empty()) return Options().dataDirectory;
    return ks::Application::runningDataDirectory();
}

// Leaves mission_ empty when nothing is chosen or the chosen course has no finish line; Watch and
// BeginRun then do nothing. The digest and the route are set up before the best run is loaded,
// because the keeper needs the first and FollowBest the second.
void LevelReplay::Start() {
    mission_ = setup ? setup->chosen() : std::nullopt;
    if (mission_ && !objects[*mission_].finishLine) mission_.reset();
    if (!mission_) return;
    digest_ = LevelTuningDigest();
    const missions::Mission& m = missions::kMissions.at(*mission_);
    if (courses[*mission_]) {
        route_.emplace(*courses[*mission_]);
        splitDistances_ = SplitDistances(*courses[*mission_], route_->length());
    }
    if (Options().replay) {
        // Taken once: the next Level (Retry's Next, a reload) is ridden, not replayed.
        replayed_ = std::move(Options().replay);
        replayedFile_ = std::move(Options().replayFile);
        // Moving out of an optional leaves it engaged with a moved-from value, so only this reset
        // makes the options empty for the next Level.
        Options().replay.reset();
        // The bikes' published values outlive scenes; a replay rides from a fresh process's, as
        // `--replay` does, whatever was ridden before it.
        MyBike::published = {};
        MyBike1::published = {};
        Verdict() = {};
        // Has to come before the first physics tick, when BeginRun reads the selection to decide
        // which bike is recorded.
        RideReplayedBike();
        replaying_ = true;
        driver->Play(replayed_->inputs);
    } else if (GhostsShown() && !dataDirectory().empty()) {
        if (std::optional<RunRecord> best = BestRunKeeper(dataDirectory(), digest_).Best(m.id))
            FollowBest(std::move(*best));
    }
    // The first recording begins at the first physics tick, once the bike selection has woken the
    // ridden pair.
    beginPending_ = true;
}

void LevelReplay::RideReplayedBike() {
    // The file's bike rides this run in place of the selection's; the saved selection is left as it is.
    const std::int32_t bike = replayed_->header.bikeIndex;
    SelectMotoScr* selection = ridden ? ridden->selection.get() : nullptr;
    // The index comes from a file and BeginRun later uses the selection to index the bike pairs,
    // so only 0 to kBikeCount - 1 is accepted. Anything else leaves the player's selection in
    // place and the replay goes on with that bike.
    if (bike < 0 || bike >= kBikeCount) {
        ks::Log::Warning("Replay \"" + replayedFile_ + "\": its bike " + std::to_string(bike) +
                         " is not one of the garage's " + std::to_string(kBikeCount) +
                         "; the selected bike rides it");
        return;
    }
    if (selection) selection->SelectMoto = bike;
}

// Clears what the previous run left on screen and opens a new recording. It runs on the first
// physics tick and again whenever Watch sees the mission put back to its start; after a finished
// replay it does nothing, so the compared record stays as it is.
void LevelReplay::BeginRun() {
    if (!mission_ || replayDone_) return;
    beginPending_ = false;
    const missions::Mission& m = missions::kMissions.at(*mission_);
    // On the first tick the selection has not yet woken its pair: its choice is the bike that rides.
    int index = ridden ? ridden->ridden() : -1;
    if (const SelectMotoScr* selection = ridden ? ridden->selection.get() : nullptr;
        selection && selection->SelectMoto >= 0 && selection->SelectMoto < kBikeCount)
        index = selection->SelectMoto;
    // With no known bike the index stays -1: the recorder keeps the bike it had, and the header
    // below gets 0 instead of a negative number.
    if (index >= 0)
        recorder->bike = ridden->pairs.moto[static_cast<std::size_t>(index)]->GetComponent<BikeComponent>();
    const std::int32_t bikeIndex = std::max(index, 0);
    if (ghost) ghost->Stop();
    if (splits) splits->Stop();
    if (results) results->SetActive(false);
    // When the recorder doesn't begin, started_ stays false and Watch ignores the start line and
    // the finish.
    started_ = recorder->Begin({std::string(m.id), bikeIndex, digest_, loosest[*mission_]});
    judged_ = false;
    crossed_ = false;
}

void LevelReplay::FixedUpdate() {
    // Begun before Watch, so that the state flags are fresh when the start line is looked at in
    // the same tick.
    if (beginPending_) BeginRun();
    // The track is fed out: this tick is not part of the ride, so the recorder stops before it reads.
    if (replaying_ && driver->finished() && recorder->recording() &&
        recorder->record().ticks() >= driver->ticksPlayed())
        recorder->End();
    Watch();
}

// A judged run is not finished at once: the recorder goes on for its tail, and FinishRun waits
// until it has stopped. FinishRun comes before FinishReplay, so a judged replay is already stored
// as the last run when the comparison is made.
void LevelReplay::Update() {
    if (std::optional<std::filesystem::path> dropped = ks::DroppedFiles::Take()) PlayFile(*dropped);
    Watch();
    if (started_ && judged_ && !recorder->recording()) FinishRun();
    if (replaying_ && !replayDone_ && driver->finished() && !recorder->recording()) FinishReplay();
}

// Follows one run through started_, crossed_ and judged_. A reset shows in two ways: the timer
// stops after the start line was crossed but before a judgement, or a judged finish goes back to
// uncrossed. judged_ stays set after FinishRun, so a restart is noticed even when the recording
// has long ended. Calling this several times between changes is harmless, as each step is guarded
// by its own flag.
void LevelReplay::Watch() {
    if (!mission_) return;
    const CourseObjects& o = objects[*mission_];
    const missions::Mission& m = missions::kMissions.at(*mission_);
    // A course without a start line gives a null trigger, which counts as not running.
    const missions::StartTrigger* trigger =
        o.startLine ? missions::FindStartTrigger(*o.startLine, m) : nullptr;
    const bool running = trigger && trigger->IniciarCrono == 1;
    // The mission was put back to its start (Retry, a restart): a new run, a new recording.
    const bool reset = (crossed_ && !running && !judged_) || (judged_ && o.finishLine->MetaCruzada == 0);
    // A replay is one ride from start to end, so a reset never begins a second recording while one
    // plays.
    if (reset && !replaying_) {
        // The player restarted during the tail. The run already counts, so it is closed and
        // offered as a best run before BeginRun starts the next recording.
        if (started_ && judged_ && recorder->recording()) {
            recorder->End();
            FinishRun();
        }
        BeginRun();
        return;
    }
    if (!started_ || !recorder->recording()) return;
    // The ghost and the splits start at the crossing, not at the start of the recording, so
    // waiting before the line doesn't shift the comparison.
    if (!crossed_ && running) {
        crossed_ = true;
        recorder->MarkStartLine();
        if (ghost) ghost->Begin();
        if (splits && route_)
            splits->Begin(*route_, splitDistances_, bestSplits_, !courses[*mission_]->gates.empty());
    }
    if (!judged_ && o.finishLine && o.finishLine->MetaCruzada == 1) {
        judged_ = true;
        const float runTime = JudgedTime(*o.finishLine);
        // The verdict goes into the record now, while the recorder carries on with the tail.
        recorder->Judge(runTime, Hundredths(runTime) <= Hundredths(loosest[*mission_]));
        ShowResults(recorder->record());
    }
}

// Only judged runs are saved on quitting; one still on its way to the finish is dropped, and so is
// a replay.
void LevelReplay::OnApplicationQuit() {
    // A run judged but quit before its tail was recorded is still a run.
    if (started_ && judged_ && recorder->recording() && !replaying_) {
        recorder->End();
        FinishRun();
    }
}

// The splits and speeds are worked out first because the last line moves the record into the
// ghost. Without a route only the ghost is set.
void LevelReplay::FollowBest(RunRecord best) {
    if (route_) {
        bestSplits_ = SplitTimes(best, *route_, splitDistances_);
        bestSpeeds_ = SpeedOverDistance(best, *route_, kResultsPlotBins);
    }
    if (ghost) ghost->Follow(std::move(best));
}

void LevelReplay::ShowResults(const RunRecord& run) {
    if (!results || !plot || !route_) return;
    if (splits) splits->Stop();
    results->SetActive(true);
    if (exportLine) exportLine->text = " ";
    // Called at judgement, before FinishRun can replace the best run, so the curve beside this run
    // is that of the earlier best. With no best run yet, bestSpeeds_ is empty.
    plot->Show(SpeedOverDistance(run, *route_, kResultsPlotBins), bestSpeeds_, route_->length());
}

// Checks everything before it changes anything: a refused file leaves the options, the verdict and
// the current ride untouched. The choice is parsed only after the file has been read, and an empty
// refusal therefore means that it holds a mission.
bool LevelReplay::PlayFile(const std::filesystem::path& file) {
    ks::Result<RunRecord> run = ReadReplayFile(file, {.tuningDigest = LevelTuningDigest()});
    std::optional<MissionChoice> choice;
    std::string refusal;
    if (!run) {
        refusal = run.error();
    } else if (choice = ParseMissionChoice(run->header.missionId); !choice->mission) {
        refusal = "Replay \"" + file.string() + "\" refused: mission " + run->header.missionId +
                  " is not a mission of the Level";
    }
    if (!refusal.empty()) {
        ks::Log::Warning(refusal);
        if (exportLine) exportLine->text = refusal;
        return false;
    }
    // Starts from a copy of the current options so that a data folder set earlier is kept.
    LevelReplayOptions o = Options();
    o.replay = std::move(run).value();
    o.replayFile = file.string();
    SetLevelReplayOptions(std::move(o));
    Verdict() = {};
    // The choice must be written before the scene loads, so that the reloaded Level can open on
    // the replay's mission.
    WriteMissionChoice(*choice->mission);
    ks::Log::Info("Replay \"" + file.string() + "\": playing mission " + Options().replay->header.missionId);
    ks::SceneManager::LoadScene(ks::SceneManager::activeSceneName());
    return true;
}

void LevelReplay::WatchReplay(const std::string& /*ignored*/) {
    const RunRecord* run = lastRun_ ? &*lastRun_ : judged_ ? &recorder->record() : nullptr;
    // Gives up quietly when there is no run or viewer, or the viewer is already open; nothing has
    // been hidden by then.
    if (!run || !viewer || viewer->open()) return;
    ks::Handle<camSwitcher> chase = world().FindObjectOfType<camSwitcher>();
    if (!chase || !chase->backCamera) return;
    if (results) results->SetActive(false);
    // The ride's HUD and dials make way for the viewer's.
    std::vector<ks::Handle<ks::Behaviour>> quiet{ks::Handle<ks::Behaviour>(chase.get())};
    // Either speedometer type may be absent from the scene, so each is added only if found.
    for (ks::Behaviour* dials :
         {static_cast<ks::Behaviour*>(world().FindObjectOfType<MySpeedometer>().get()),
          static_cast<ks::Behaviour*>(world().FindObjectOfType<MySpeedometer1>().get())})
        if (dials) quiet.emplace_back(dials);
    std::vector<ks::Handle<ks::GameObject>> hidden;
    if (setup && mission_) hidden.push_back(setup->missions[*mission_].Canvas);
    if (splits) hidden.emplace_back(&splits->gameObject());
    // The callback holds its own handle to the panel instead of this replay, and tests it before
    // use because the viewer may close much later.
    const ks::Handle<ks::GameObject> shown = results;
    viewer->Open(*run, chase->backCamera, std::move(quiet), std::move(hidden), [shown] {
        if (shown) shown->SetActive(true);
    });
}

// The name is built from the mission and the run time, so two exports with the same pair share one
// path. The path is made absolute to let the player see exactly where the file went.
void LevelReplay::Export(const std::string& /*ignored*/) {
    const RunRecord* run = lastRun_ ? &*lastRun_ : judged_ ? &recorder->record() : nullptr;
    const std::filesystem::path dir = dataDirectory();
    std::string line;
    if (!run || dir.empty()) {
        line = run ? "Export: no data folder to write to" : "Export: no judged run yet";
    } else {
        const std::filesystem::path file = std::filesystem::absolute(
            dir / "exports" / (run->header.missionId + "-" + ks::FormatF(run->header.runTime) + ".ksreplay"));
        line = WriteReplayFile(file, *run);
        // An empty line from WriteReplayFile means success; otherwise it holds the error, which is
        // logged and shown as it is. lastExport_ changes only on success.
        if (line.empty()) {
            lastExport_ = file;
            line = "Exported to " + file.string();
            ks::Log::Info(line);
        } else {
            ks::Log::Warning(line);
        }
    }
    if (exportLine) exportLine->text = line;
}

// Clearing started_ keeps Update from finishing the same run twice. A replayed run is stored as
// the last run too, so it can be watched or exported, but it returns before the best-run keeper
// and can't become a best.
void LevelReplay::FinishRun() {
    started_ = false;
    lastRun_ = recorder->record();
    if (replaying_) return;
    const std::filesystem::path dir = dataDirectory();
    if (dir.empty()) return;
    // When the keeper doesn't take the run, the ghost, splits and speeds stay those of the earlier
    // best.
    if (!BestRunKeeper(dir, digest_).Offer(*lastRun_)) return;
    if (GhostsShown()) FollowBest(*lastRun_);
    ks::Log::Info("Best run of mission " + lastRun_->header.missionId + " kept (" +
                  ks::FormatF(lastRun_->header.runTime) + " s)");
}

// Runs once, when the input track is used up and the recorder has stopped. It needs no judgement,
// so a replay that never reaches the finish still gets a verdict.
void LevelReplay::FinishReplay() {
    replayDone_ = true;
    recorder->End();
    const RunRecord& file = *replayed_;
    // This local is the re-simulated record and hides the member of the same name, which is the
    // bike.
    const RunRecord& ridden = recorder->record();
    const PoseError error = ComparePoseTracks(file.poses, ridden.poses);
    ReplayVerdict& v = Verdict();
    v.finished = true;
    v.reproduced = error.Reproduced();
    v.maxPoseErrorMm = error.maxPositionMm;
    v.line = "replay=" + replayedFile_ + " mission=" + file.header.missionId +
             " ticks=" + std::to_string(ridden.ticks()) +
             " max_pose_error_mm=" + ks::FormatF(error.maxPositionMm) +
             " run_time=" + ks::FormatF(ridden.header.runTime) +
             " recorded_run_time=" + ks::FormatF(file.header.runTime) +
             " passed=" + (ridden.header.passed ? "1" : "0");
    std::printf("%s\n", v.line.c_str());
    // Flushed so that the report is out before a headless run quits below.
    std::fflush(stdout);
    if (!v.reproduced)
        ks::Log::Warning("Replay \"" + replayedFile_ + "\" diverged at tick " +
                         std::to_string(error.firstDivergentTick) + " (" + ks::FormatF(error.maxPositionMm) +
                         " mm, " + ks::FormatF(error.maxAngleDegrees) + " degrees)");
    // With a window the Level stays open after the report.
    if (ks::Application::options().headless) world().Quit();
}

}  // namespace kickstand

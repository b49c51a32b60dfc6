/*
 * Rides the Level headless, takes the finished runs as records and checks what is done with them:
 * exact playback, the ghost and splits of the best run, the viewer, export, dropped files and
 * restarts. The replay options and the last verdict are shared by the whole process, so options
 * are set before the Level that should use them is opened. Most tests ride once to get a record,
 * then open the Level again to use it. Rides end on a condition or a time limit, and the test then
 * checks which it was.
 */
#include "scenes/level/level_replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/number_format.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/dropped_files.h"
#include "engine/render/mesh_renderer.h"
#include "level_run.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"
#include "progress/wallet.h"
#include "replay/best_run_keeper.h"
#include "replay/replay_file.h"
#include "scenes/level/level_replay_restart.h"
#include "scenes/level/level_replay_splits.h"

namespace kickstand {
namespace {

using test::LevelRun;

// Frames come at 60 a second and physics ticks at 50, so a frame holds one tick or none. Tick
// counts below are therefore seconds times 50, not frames.
constexpr float kFrame = 1.0f / 60.0f;

// Sets the shared options and puts the defaults back on leaving the block, also when a failed
// ASSERT returns early, so that one test's options don't reach the next.
struct ReplayOptionsScope {
    explicit ReplayOptionsScope(LevelReplayOptions o) { SetLevelReplayOptions(std::move(o)); }
    ~ReplayOptionsScope() { SetLevelReplayOptions({}); }
};

// The folder belongs to a world outside the ride's, so a best run kept by one LevelRun is still
// there for the next.
LevelReplayOptions KeepingBestsIn(const std::filesystem::path& dir) {
    LevelReplayOptions o;
    o.dataDirectory = dir;
    return o;
}

// The run itself goes into the options, so playing it doesn't depend on the file: one test below
// passes a name that it never writes.
LevelReplayOptions Playing(const RunRecord& run, const std::filesystem::path& file) {
    LevelReplayOptions o;
    o.replay = run;
    o.replayFile = file.string();
    return o;
}

ks::Handle<LevelReplay> ReplayOf(LevelRun& level) {
    return level.tw.world().FindObjectOfType<LevelReplay>();
}

// Rides until the level's replay has a finished run (the autopilot's, judged, its tail recorded).
void RideUntilRecorded(LevelRun& level, float maxSeconds = 300.0f) {
    const ks::Handle<LevelReplay> replay = ReplayOf(level);
    // Reaching the limit ends the loop without a failure, so lastRun() has to be checked before
    // the run is read.
    for (float t = 0.0f; !replay->lastRun() && t < maxSeconds; t += kFrame) level.tw.Step(1, kFrame);
}

int ObjectCount(LevelRun& level) {
    int n = 0;
    level.tw.world().ForEachObject([&](ks::GameObject&) { ++n; });
    return n;
}

TEST(LevelReplay, AnAutopilotRunWrittenToAFileRidesAgainWithNoPoseError) {
    for (const char* id : {"1", "T1"}) {
        SCOPED_TRACE(id);
        ks::test::TestWorld folder;
        const std::filesystem::path file = folder.dataDir() / "run.ksreplay";
        {
            // The inner block ends the recording Level and its options before playback begins, so
            // only the file carries the run across.
            ReplayOptionsScope scope(KeepingBestsIn(folder.dataDir()));
            LevelRun level(id, /*autopilot=*/true);
            RideUntilRecorded(level);
            ASSERT_TRUE(ReplayOf(level)->lastRun());
            const RunRecord& run = *ReplayOf(level)->lastRun();
            EXPECT_TRUE(run.header.passed);
            EXPECT_GT(run.header.startLineTick, 0u) << "the starting line is crossed after the set-up";
            // An empty string means the file was written; otherwise the text is the error.
            ASSERT_EQ(WriteReplayFile(file, run), "");
            EXPECT_TRUE(std::filesystem::exists(folder.dataDir() / "replays" /
                                                ("best-" + std::string(id) + ".ksreplay")))
                << "a first passing run is the best";
        }
        ks::Result<RunRecord> read = ReadReplayFile(file, {.tuningDigest = LevelTuningDigest()});
        ASSERT_TRUE(read) << read.error();
        const RunRecord recorded = *read;
        ReplayOptionsScope scope(Playing(recorded, file));
        // Opened without the autopilot, so it is the replay that rides the bike.
        LevelRun level(id);
        // The verdict is shared, so on the second mission this loop counts on the newly opened
        // Level having cleared the first one's.
        for (float t = 0.0f; !LastReplayVerdict().finished && t < 300.0f; t += kFrame)
            level.tw.Step(1, kFrame);
        const ReplayVerdict& verdict = LastReplayVerdict();
        ASSERT_TRUE(verdict.finished);
        EXPECT_TRUE(verdict.reproduced) << verdict.line;
        // There is no tolerance here: the ride has to land on the recorded poses exactly, not
        // merely near them.
        EXPECT_EQ(verdict.maxPoseErrorMm, 0.0f) << verdict.line;
        // The recorder also runs during playback, which gives a second record to hold against the
        // original.
        const RunRecord& ridden = ReplayOf(level)->recorder->record();
        EXPECT_EQ(ridden.ticks(), recorded.ticks());
        EXPECT_EQ(ridden.header.runTime, recorded.header.runTime);
        EXPECT_TRUE(ridden.header.passed);
        EXPECT_FALSE(std::filesystem::exists(level.tw.dataDir() / "replays")) << "a replay is not a best run";
    }
}

TEST(LevelReplay, AFileRecordedOnAnotherBikeRidesItsBikeAndLeavesTheSelectionAlone) {
    RunRecord recorded;
    {
        LevelRun level("1", /*autopilot=*/true);
        // The bike is chosen after the first opening and takes effect at the second, which is a
        // new visit in the same world with the saved prefs.
        SavedPrefs::SetInt(keys::kSelectMoto, 3);
        level.Open("1", /*autopilot=*/true);
        RideUntilRecorded(level);
        ASSERT_TRUE(ReplayOf(level)->lastRun());
        recorded = *ReplayOf(level)->lastRun();
    }
    ASSERT_EQ(recorded.header.bikeIndex, 3);
    EXPECT_GT(ks::Vector3::Distance(PositionAt(recorded.poses.front(), kRootPosition),
                                    PositionAt(recorded.poses.back(), kRootPosition)),
              50.0f)
        << "the poses are the ridden bike's, not a parked one's";

    LevelRun level("1");
    SavedPrefs::SetInt(keys::kSelectMoto, 0);
    // The options come after the first opening, so only the next Open plays the run, with bike 0
    // selected and bike 3 in the record.
    ReplayOptionsScope scope(Playing(recorded, "bike3.ksreplay"));
    level.Open("1", /*autopilot=*/false);
    for (float t = 0.0f; !LastReplayVerdict().finished && t < 300.0f; t += kFrame) level.tw.Step(1, kFrame);
    const ReplayVerdict& verdict = LastReplayVerdict();
    ASSERT_TRUE(verdict.finished);
    EXPECT_EQ(verdict.maxPoseErrorMm, 0.0f) << verdict.line;
    EXPECT_TRUE(verdict.reproduced) << verdict.line;
    EXPECT_EQ(ReplayOf(level)->recorder->record().header.bikeIndex, 3);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(SavedPrefs::GetInt(keys::kSelectMoto, -1), 0) << "the player's selection is kept";

    // The scope is still alive, but the Level that played the run took it out of the options, so
    // this opening is an ordinary ride. Bike 3 has the name rigid_bike1, so an active rigid_bike
    // means that the selection counted.
    level.Open("1", /*autopilot=*/false);
    EXPECT_TRUE(level.tw.Find("rigid_bike")->activeInHierarchy()) << "the next Level rides the selection";
}

TEST(LevelReplay, TheBestRunsGhostRidesBesideTheNextTryWithoutChangingItsJudgement) {
    ks::test::TestWorld folder;
    ReplayOptionsScope scope(KeepingBestsIn(folder.dataDir()));
    RunRecord first;
    {
        LevelRun level("1", /*autopilot=*/true);
        EXPECT_FALSE(ReplayOf(level)->ghost->best()) << "no best before the first pass";
        RideUntilRecorded(level);
        ASSERT_TRUE(ReplayOf(level)->lastRun());
        first = *ReplayOf(level)->lastRun();
    }
    LevelRun level("1", /*autopilot=*/true);
    const ks::Handle<LevelReplay> replay = ReplayOf(level);
    const ks::Handle<LevelGhost> ghost = replay->ghost;
    ASSERT_TRUE(ghost->best());
    EXPECT_FALSE(ghost->ghost.root->activeSelf()) << "hidden until the starting line";
    // Without this flag the test would pass even if the ghost never showed, since hidden frames
    // skip the distance check.
    bool rode = false;
    for (float t = 0.0f; !replay->lastRun() && t < 300.0f; t += kFrame) {
        level.tw.Step(1, kFrame);
        if (!ghost->ghost.root->activeSelf()) continue;
        rode = true;
        // The same autopilot rides the same run: the ghost is where the bike is.
        const ks::Vector3 bike = PositionAt(replay->recorder->record().poses.back(), kRootPosition);
        ASSERT_LT(ks::Vector3::Distance(ghost->ghost.root->transform().position(), bike), 0.02f) << t;
    }
    EXPECT_TRUE(rode);
    ks::GameObject& g = *ghost->ghost.root;
    // The true argument includes inactive children. A ghost with any physics part could push the
    // bike and change the run it rides beside.
    EXPECT_TRUE(g.GetComponentsInChildren<ks::Collider>(true).empty());
    EXPECT_TRUE(g.GetComponentsInChildren<ks::Rigidbody>(true).empty());
    EXPECT_TRUE(g.GetComponentsInChildren<ks::WheelCollider>(true).empty());
    for (const ks::MeshRenderer* r : g.GetComponentsInChildren<ks::MeshRenderer>(true))
        EXPECT_FALSE(r->castShadows);
    ASSERT_TRUE(replay->lastRun());
    EXPECT_EQ(replay->lastRun()->header.runTime, first.header.runTime) << "judged as without a ghost";
    EXPECT_EQ(replay->lastRun()->header.passed, first.header.passed);
    // Comparing every pose, not just the time, shows that the ghost left the whole ride untouched.
    EXPECT_EQ(replay->lastRun()->poses, first.poses);
}

TEST(LevelReplay, SplitsAgainstABestOneSecondSlowerShowOneSecondAheadAndTheExportReadsBack) {
    ks::test::TestWorld folder;
    ReplayOptionsScope scope(KeepingBestsIn(folder.dataDir()));
    const BestRunKeeper keeper(folder.dataDir(), LevelTuningDigest());
    {
        LevelRun level("1", /*autopilot=*/true);
        RideUntilRecorded(level);
    }
    // The same ride, but its line crossed 50 ticks earlier: every split a second later than this run's.
    std::optional<RunRecord> best = keeper.Best("1");
    ASSERT_TRUE(best);
    // If this run crosses the line at tick 200 and a split at tick 900, its time is 14 s. The
    // altered best counts from tick 150 and has 15 s there, so the difference is 14 - 15 = -1 s,
    // and negative means ahead.
    best->header.startLineTick -= 50;
    ASSERT_EQ(WriteReplayFile(keeper.FileFor("1"), *best), "");

    LevelRun level("1", /*autopilot=*/true);
    const ks::Handle<LevelReplay> replay = ReplayOf(level);
    const ks::Handle<LevelSplits> splits = replay->splits;
    std::string firstLabel;
    for (float t = 0.0f; splits->passed().size() < 3 && t < 120.0f; t += kFrame) {
        level.tw.Step(1, kFrame);
        // The label is copied at the first split, because later splits write over it.
        if (firstLabel.empty() && !splits->passed().empty()) firstLabel = splits->label->text;
    }
    ASSERT_EQ(splits->passed().size(), 3u)
        << "a numbered mission splits at a quarter, a half, three quarters";
    for (const Split& split : splits->passed()) {
        ASSERT_TRUE(split.difference);
        EXPECT_NEAR(*split.difference, -1.0f, 1e-3f);
    }
    EXPECT_EQ(firstLabel, "25 %   " + ks::FormatF(splits->passed()[0].time) + "   -1.00");
    EXPECT_EQ(splits->label->color, kAheadColour);

    RideUntilRecorded(level);
    ASSERT_TRUE(replay->results->activeSelf()) << "the results show with the judgement";
    replay->Export();
    const RunRecord& run = *replay->lastRun();
    // The name is made of the mission and the run time, and the path is absolute because that is
    // how the export reports it.
    const std::filesystem::path file = std::filesystem::absolute(
        folder.dataDir() / "exports" / ("1-" + ks::FormatF(run.header.runTime) + ".ksreplay"));
    EXPECT_EQ(replay->lastExport(), file);
    EXPECT_EQ(replay->exportLine->text, "Exported to " + file.string());
    ks::Result<RunRecord> back = ReadReplayFile(file, {.tuningDigest = LevelTuningDigest()});
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->poses, run.poses);
    EXPECT_EQ(back->inputs, run.inputs);
}

TEST(LevelReplay, TheViewerPlaysTheRunWhileTheRideStandsStillAndEscapeGoesBack) {
    LevelRun level("1", /*autopilot=*/true);
    RideUntilRecorded(level);
    const ks::Handle<LevelReplay> replay = ReplayOf(level);
    ASSERT_TRUE(replay->lastRun());
    const RunRecord& run = *replay->lastRun();
    const ks::Handle<ks::GameObject> bike = level.tw.Find("rigid_bike");
    // The position is copied before the viewer opens, to compare with once it has played.
    const ks::Vector3 parked = bike->transform().position();

    replay->WatchReplay();
    const ks::Handle<ReplayViewer> viewer = replay->viewer;
    ASSERT_TRUE(viewer->open());
    EXPECT_FALSE(replay->results->activeSelf());
    EXPECT_EQ(ks::Time::timeScale(), 0.0f) << "the ride is paused behind the viewer";
    level.tw.Step(30, kFrame);  // half a second at 1x: 25 ticks
    EXPECT_NEAR(viewer->tick(), 25.0, 1.0);
    viewer->SetSpeed(4.0f);
    // Half a second at 4x adds 0.5 * 50 * 4 = 100 ticks to the 25. The viewer moves on although
    // the time scale is 0.
    level.tw.Step(30, kFrame);
    EXPECT_NEAR(viewer->tick(), 125.0, 2.0);
    viewer->SetSpeed(0.25f);
    // One second at 0.25x adds 12.5 ticks, hence 137.5.
    level.tw.Step(60, kFrame);
    EXPECT_NEAR(viewer->tick(), 137.5, 2.0);
    level.tw.Press("Space");
    // The key is held for one frame so that the viewer sees the press; the tick is read after
    // that, once playback has stopped.
    level.tw.Step(1, kFrame);
    level.tw.Release("Space");
    const double held = viewer->tick();
    level.tw.Step(30, kFrame);
    EXPECT_TRUE(viewer->paused());
    EXPECT_EQ(viewer->tick(), held);
    viewer->Seek(1000.0);
    // Seek works while paused, and one frame lets the viewer's bike take the pose. Tick 1000 is 20
    // s into the recording.
    level.tw.Step(1, kFrame);
    EXPECT_LT(ks::Vector3::Distance(viewer->bike.root->transform().position(),
                                    PositionAt(run.poses[1000], kRootPosition)),
              0.01f)
        << "the viewer's bike takes the recorded pose";
    EXPECT_LT(ks::Vector3::Distance(bike->transform().position(), parked), 1e-4f) << "no physics ran";

    level.tw.Press("Escape");
    level.tw.Step(1, kFrame);
    level.tw.Release("Escape");
    level.tw.Step(1, kFrame);
    EXPECT_FALSE(viewer->open());
    EXPECT_FALSE(viewer->bike.root->activeSelf());
    EXPECT_TRUE(replay->results->activeSelf()) << "back to the results";
    EXPECT_EQ(ks::Time::timeScale(), 1.0f);
}

TEST(LevelReplay, TheGhostsSettingTurnsTheGhostOff) {
    ks::test::TestWorld folder;
    ReplayOptionsScope scope(KeepingBestsIn(folder.dataDir()));
    {
        // This ride leaves a best run in the folder, so a missing ghost afterwards is due to the
        // setting and not to a lack of runs.
        LevelRun level("1", /*autopilot=*/true);
        RideUntilRecorded(level);
    }
    LevelRun level("1", /*autopilot=*/true);
    SavedPrefs::SetInt(kGhostsKey, 0);
    level.Open("1", /*autopilot=*/true);
    EXPECT_FALSE(ReplayOf(level)->ghost->best());
    // The autopilot is past the starting line by then, which is when a ghost would have appeared.
    level.tw.Simulate(20.0f, kFrame);
    EXPECT_FALSE(ReplayOf(level)->ghost->ghost.root->activeSelf());
}

TEST(LevelReplay, AFileDroppedOnTheWindowIsRefusedWithItsLineOrPlayed) {
    ks::test::TestWorld folder;
    const std::filesystem::path file = folder.dataDir() / "friend.ksreplay";
    const std::filesystem::path cut = folder.dataDir() / "cut.ksreplay";
    std::size_t ticks = 0;
    {
        LevelRun level("1", /*autopilot=*/true);
        RideUntilRecorded(level);
        ASSERT_EQ(WriteReplayFile(file, *ReplayOf(level)->lastRun()), "");
        ticks = ReplayOf(level)->lastRun()->ticks();
        const std::vector<std::uint8_t> bytes = EncodeReplay(*ReplayOf(level)->lastRun());
        // Only the first 40 bytes are written, which gives a file that starts like a real replay
        // and breaks off.
        std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 40);
    }
    // The Level starts on T1 while the file holds mission 1, so mission=1 in the verdict proves
    // that the drop changed the mission.
    LevelRun level("T1");
    // An accepted drop loads the Level by its scene name, so the name has to be registered with
    // its builder first.
    level.tw.world().scenes().Register(kLevelScene, BuildLevel);
    ks::DroppedFiles::Push(cut);
    // A dropped file waits in a queue until the next frame takes it.
    level.tw.Step(1, kFrame);
    EXPECT_NE(level.tw.Problems().find("Replay \"" + cut.string() + "\" refused: "), std::string::npos)
        << level.tw.Problems();
    EXPECT_FALSE(CurrentLevelReplayOptions().replay);

    ks::DroppedFiles::Push(file);
    level.tw.Step(1, kFrame);
    // The Level the drop loaded gets the first frame the recording's had (LevelRun opens with one
    // 0.02 s frame): a ride follows where its frames fall against its physics ticks, and with a
    // 1/60 s first frame it ends a quantum (10 mm) apart. The load itself carries nothing over.
    level.tw.Step(1, 0.02f);
    for (float t = 0.0f; !LastReplayVerdict().finished && t < 120.0f; t += kFrame) level.tw.Step(1, kFrame);
    EXPECT_TRUE(LastReplayVerdict().finished) << "the Level opened on the file's mission and played it";
    EXPECT_NE(LastReplayVerdict().line.find(" mission=1 ticks=" + std::to_string(ticks) + " "),
              std::string::npos)
        << LastReplayVerdict().line;
    EXPECT_EQ(LastReplayVerdict().maxPoseErrorMm, 0.0f) << LastReplayVerdict().line;
    EXPECT_FALSE(CurrentLevelReplayOptions().replay) << "taken by the Level that plays it";
    // No scope object guards this test, so the shared options are reset by hand.
    SetLevelReplayOptions({});
}

TEST(LevelReplay, ARestartMidRunBeginsANewRecording) {
    LevelRun level("1", /*autopilot=*/true);
    const ks::Handle<LevelReplay> replay = ReplayOf(level);
    // 12 s are about 600 ticks, enough to be over the starting line and well short of the finish.
    level.tw.Simulate(12.0f, kFrame);
    const RunRecorder& recorder = *replay->recorder;
    ASSERT_TRUE(recorder.recording());
    ASSERT_GT(recorder.record().ticks(), 500u);
    ASSERT_GT(recorder.record().header.startLineTick, 0u);
    level.tw.world().FindObjectOfType<LevelInstantRestart>()->RestartRun();
    level.tw.Step(1, kFrame);
    EXPECT_TRUE(recorder.recording());
    // One 1/60 s frame holds at most one 0.02 s tick, so a larger count would mean that the old
    // recording went on.
    EXPECT_LE(recorder.record().ticks(), 1u) << "the recording began again at the restart";
    // 0 stands for a line not yet crossed.
    EXPECT_EQ(recorder.record().header.startLineTick, 0u);
    RideUntilRecorded(level);
    ASSERT_TRUE(replay->lastRun());
    EXPECT_TRUE(replay->lastRun()->header.passed);
    EXPECT_GT(replay->lastRun()->header.startLineTick, 0u);
}

TEST(LevelReplay, AHundredRestartsNeverPayAndLeaveNothingBehind) {
    LevelRun level("1", /*autopilot=*/true);
    RideUntilRecorded(level);
    ASSERT_TRUE(ReplayOf(level)->lastRun() && ReplayOf(level)->lastRun()->header.passed);
    // Read after the passing run has been judged, so its reward is already in the balance and
    // later growth could only come from the restarts.
    const int balance = Wallet::Balance();
    const int objects = ObjectCount(level);
    const ks::Handle<LevelInstantRestart> restart = level.tw.world().FindObjectOfType<LevelInstantRestart>();
    for (int i = 0; i < 100; ++i) {
        restart->RestartRun();
        // 12 frames are 0.2 s, or 10 ticks: the ride gets going again but is cut off long before a
        // finish.
        level.tw.Step(12, kFrame);
    }
    EXPECT_EQ(restart->restarts(), 100);
    EXPECT_GE(restart->lastRestartMs(), 0.0f);
    EXPECT_LT(restart->lastRestartMs(), 300.0f);
    EXPECT_EQ(Wallet::Balance(), balance) << "a restart never pays";
    // An object left over by each restart would raise the count by 100.
    EXPECT_EQ(ObjectCount(level), objects);
    EXPECT_EQ(level.tw.Problems(), "");
}

}  // namespace
}  // namespace kickstand

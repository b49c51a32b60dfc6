// The run recorder: a restart mid-run starts a new recording in the same buffer; ticks after the
// start allocate nothing until the reservation is used up, then it grows by a chunk; a judgement
// ends the recording after its tail; without a hub or bike nothing is recorded and the log says so.

#include <gtest/gtest.h>

#include "bike/bike_rig.h"
#include "engine/physics/box_collider.h"
#include "track_replay.h"

namespace kickstand {
namespace {

using test::TrackReplay;

TEST(RunRecorder, ARestartMidRunStartsANewRecordingInTheSameBuffer) {
    TrackReplay ride;
    ASSERT_TRUE(ride.recorder->Begin({.missionId = "3", .bikeIndex = 1, .expectedSeconds = 60.0f}));
    const std::size_t reserved = ride.recorder->reservedTicks();
    EXPECT_GE(reserved, static_cast<std::size_t>((60.0f + RunRecorder::kMarginSeconds) / 0.02f));
    const TickInputs* buffer = ride.recorder->record().inputs.data();
    ride.tw.Press("Up");
    ride.Ride(2.0f);
    EXPECT_NEAR(static_cast<double>(ride.recorder->record().ticks()), 100.0, 1.0);

    // The player restarts: the bike is somewhere down the road now, and the new run starts there.
    const ks::Vector3 restartedAt =
        ride.recorder->bike->gameObject().GetComponent<ks::Rigidbody>()->position();
    ASSERT_TRUE(ride.recorder->Begin({.missionId = "3", .bikeIndex = 1, .expectedSeconds = 60.0f}));
    EXPECT_EQ(ride.recorder->record().ticks(), 0u);
    EXPECT_EQ(ride.recorder->record().header.startPosition, restartedAt);
    ride.Ride(1.0f);
    const RunRecord& run = ride.recorder->record();
    EXPECT_NEAR(static_cast<double>(run.ticks()), 50.0, 1.0);
    EXPECT_EQ(run.poses.size(), run.ticks()) << "every tick has its pose";
    EXPECT_EQ(run.inputs.data(), buffer) << "the buffer was kept, not reallocated";
    EXPECT_EQ(ride.recorder->reservedTicks(), reserved);
    EXPECT_EQ(run.header.missionId, "3");
    EXPECT_EQ(run.header.bikeIndex, 1);
    EXPECT_EQ(run.header.physicsStep, 0.02f);
    EXPECT_EQ(run.inputs.front().Vertical, run.inputs.back().Vertical) << "still on the throttle";
    EXPECT_GT(run.inputs.back().Vertical, 0.0f);
    // The first pose of the new run lies where it restarted, not where the first run began.
    EXPECT_LT((PositionAt(run.poses.front(), kRootPosition) - restartedAt).magnitude(), 0.5f);
}

TEST(RunRecorder, AJudgedRunKeepsItsStartLineRecordsItsTailThenStops) {
    TrackReplay ride;
    ASSERT_TRUE(ride.recorder->Begin({.missionId = "7"}));
    ride.Ride(0.5f);
    const std::size_t atLine = ride.recorder->record().ticks();
    ride.recorder->MarkStartLine();
    ride.Ride(0.5f);
    const std::size_t atJudgement = ride.recorder->record().ticks();
    ride.recorder->Judge(33.5f, true);
    ride.Ride(3.0f);
    const RunRecord& run = ride.recorder->record();
    EXPECT_FALSE(ride.recorder->recording());
    EXPECT_EQ(run.ticks(), atJudgement + 100) << "2 s after the judgement";
    EXPECT_EQ(run.poses.size(), run.ticks());
    EXPECT_EQ(run.header.runTime, 33.5f);
    EXPECT_EQ(run.header.startLineTick, atLine);
    EXPECT_TRUE(run.header.passed);
}

/// A bike on a flat floor with its hub and a recorder ahead of it: no scenery, quick to tick.
struct BareBike {
    ks::test::TestWorld tw;
    ks::Handle<RunRecorder> recorder;
    BareBike() {
        tw.Build([this](ks::World& w) {
            recorder = &w.CreateObject("RunReplay").AddComponent<RunRecorder>();
            ks::GameObject& ground = w.CreateObject("Ground");
            ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
            ground.AddComponent<ks::BoxCollider>().SetSize({1000.0f, 1.0f, 1000.0f});
            recorder->hub = &w.CreateObject("gameScenario").AddComponent<controlHub>();
            recorder->bike = BuildBikeRig(w, LoadBikeTuning()).bike;
        });
    }
};

TEST(RunRecorder, ARunLongerThanItsReservationGrowsByAChunk) {
    BareBike bare;
    ASSERT_TRUE(bare.recorder->Begin({.missionId = "1", .expectedSeconds = 0.0f}));
    const std::size_t reserved = bare.recorder->reservedTicks();
    EXPECT_EQ(reserved, static_cast<std::size_t>(RunRecorder::kMarginSeconds / 0.02f));
    bare.tw.Step(static_cast<int>(reserved));
    EXPECT_EQ(bare.recorder->reservedTicks(), reserved) << "full, not yet grown";
    bare.tw.Step(1);
    EXPECT_EQ(bare.recorder->record().ticks(), reserved + 1);
    EXPECT_EQ(bare.recorder->reservedTicks(),
              reserved + static_cast<std::size_t>(RunRecorder::kChunkSeconds / 0.02f));
}

TEST(RunRecorder, WithoutItsBikeNothingIsRecordedAndTheLogSaysSo) {
    BareBike bare;
    bare.recorder->bike = {};
    EXPECT_FALSE(bare.recorder->Begin({.missionId = "1"}));
    bare.tw.Step(10);
    EXPECT_EQ(bare.recorder->record().ticks(), 0u);
    EXPECT_TRUE(
        bare.tw.log().Contains(ks::LogLevel::Warning, "no hub or bike wired, the run is not recorded"));
}

}  // namespace
}  // namespace kickstand

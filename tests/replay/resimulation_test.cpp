// Re-simulation: a run ridden on the TestTrack with the keyboard, recorded, written to a file, read
// back and fed to the hub of a fresh world, rides the same poses tick for tick; a changed input is
// caught as a divergence from its tick on.

#include <gtest/gtest.h>

#include "replay/pose_comparer.h"
#include "replay/replay_file.h"
#include "replay/tuning_digest.h"
#include "track_replay.h"

namespace kickstand {
namespace {

using test::TrackReplay;

/// A ride that uses every control: boost, steering, weight both ways, the stability aid off, the rear
/// brake, the front brake, and a restart after it.
RunRecord RideAScriptedRun() {
    TrackReplay ride;
    EXPECT_TRUE(ride.recorder->Begin({.missionId = "TestTrack", .tuningDigest = BikeTuningDigest()}));
    ride.tw.Press("2");
    ride.Ride(3.0f);
    ride.tw.Press("Z");
    ride.tw.Press("Right");
    ride.tw.Press("E");
    ride.Ride(1.0f);
    ride.tw.Release("Z");
    ride.tw.Release("Right");
    ride.tw.Release("E");
    ride.tw.Press("Left");
    ride.tw.Press("F");
    ride.Ride(1.0f);
    ride.tw.Release("Left");
    ride.tw.Release("F");
    ride.tw.Release("2");
    ride.tw.Press("X");
    ride.tw.Press("V");
    ride.Ride(1.0f);
    ride.tw.Release("X");
    ride.tw.Release("V");
    ride.tw.Press("Down");
    ride.Ride(1.5f);
    ride.tw.Release("Down");
    ride.tw.Press("R");
    ride.Ride(0.3f);
    ride.tw.Release("R");
    ride.tw.Press("Up");
    ride.Ride(1.0f);
    ride.recorder->Judge(9.5f, true, 0.5f);
    ride.Ride(1.0f);
    EXPECT_FALSE(ride.recorder->recording()) << "the tail after the judgement has ended";
    EXPECT_EQ(ride.tw.Problems(), "");
    return ride.recorder->record();
}

/// Feeds the inputs to a fresh TestTrack, stepped with frames of `frame` s, and records what it rides.
RunRecord Resimulate(std::vector<TickInputs> inputs, float frame = TrackReplay::kFrame) {
    TrackReplay replay(frame);
    EXPECT_TRUE(replay.recorder->Begin({.missionId = "TestTrack", .tuningDigest = BikeTuningDigest()}));
    const std::size_t ticks = inputs.size();
    replay.driver->Play(std::move(inputs));
    replay.RideOutTheTrack(600.0f);
    replay.recorder->End();
    EXPECT_EQ(replay.driver->ticksPlayed(), ticks);
    return replay.recorder->record();
}

TEST(Resimulation, ARunReadBackFromItsFileRidesTheSamePosesInAFreshWorld) {
    const RunRecord ridden = RideAScriptedRun();
    ASSERT_GT(ridden.ticks(), 450u);
    ASSERT_EQ(ridden.poses.size(), ridden.ticks());
    // The ride went somewhere and used the controls it was meant to.
    const auto& in = ridden.inputs;
    EXPECT_TRUE(std::any_of(in.begin(), in.end(), [](const TickInputs& t) { return t.Vertical == 1.0f; }));
    EXPECT_TRUE(std::any_of(in.begin(), in.end(), [](const TickInputs& t) { return t.restartBike; }));
    EXPECT_TRUE(std::any_of(in.begin(), in.end(), [](const TickInputs& t) { return t.rearBrakeOn; }));
    EXPECT_TRUE(std::any_of(in.begin(), in.end(), [](const TickInputs& t) { return !t.ESPMode; }));
    EXPECT_TRUE(
        std::any_of(in.begin(), in.end(), [](const TickInputs& t) { return t.HorizontalMassShift > 0; }));
    EXPECT_GT(std::abs(ridden.poses[400].v[kRootPosition + 2] - ridden.poses[0].v[kRootPosition + 2]), 2000)
        << "more than 20 m down the straight";

    ks::test::TestWorld scratch;
    const std::filesystem::path file = scratch.dataDir() / "run.ksreplay";
    ASSERT_EQ(WriteReplayFile(file, ridden), "");
    ks::Result<RunRecord> loaded = ReadReplayFile(file, {.tuningDigest = BikeTuningDigest()});
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->header.runTime, 9.5f);

    const RunRecord replayed = Resimulate(loaded->inputs);
    EXPECT_TRUE(replayed.inputs == loaded->inputs) << "the hub read what the file holds";
    const PoseError error = ComparePoseTracks(loaded->poses, replayed.poses);
    EXPECT_EQ(error.ticksCompared, ridden.ticks());
    EXPECT_EQ(error.maxPositionMm, 0.0f) << "first divergent tick " << error.firstDivergentTick;
    EXPECT_EQ(error.maxAngleDegrees, 0.0f);
    EXPECT_TRUE(error.Reproduced());
    RecordProperty("max_pose_error_mm", std::to_string(error.maxPositionMm));
}

TEST(Resimulation, AReplayRiddenAtAnotherFrameRateRidesTheSamePoses) {
    // Recorded at 60 frames a second; watched on a slow phone at 20, three ticks a frame, or at 144.
    const RunRecord ridden = RideAScriptedRun();
    for (const float frame : {0.05f, 1.0f / 144.0f}) {
        SCOPED_TRACE(frame);
        const RunRecord replayed = Resimulate(ridden.inputs, frame);
        EXPECT_TRUE(replayed.inputs == ridden.inputs) << "every tick read its own recorded values";
        const PoseError error = ComparePoseTracks(ridden.poses, replayed.poses);
        EXPECT_TRUE(error.Reproduced())
            << error.maxPositionMm << " mm from tick " << error.firstDivergentTick;
        EXPECT_EQ(error.ticksCompared, ridden.ticks());
    }
}

TEST(Resimulation, AChangedInputIsCaughtAsADivergenceFromItsTickOn) {
    const RunRecord ridden = RideAScriptedRun();
    std::vector<TickInputs> changed = ridden.inputs;
    for (std::size_t t = 100; t < 130; ++t) changed[t].Horizontal = 1.0f;
    const PoseError error = ComparePoseTracks(ridden.poses, Resimulate(changed).poses);
    EXPECT_FALSE(error.Reproduced());
    EXPECT_GT(error.maxPositionMm, 100.0f);
    EXPECT_GE(error.firstDivergentTick, 100u);
    EXPECT_LT(error.firstDivergentTick, 140u);
}

TEST(Resimulation, TwoMinutesOfRandomRidingFitIn64KiBAndReplayExactly) {
    // Keys flipped every quarter second, restarts after falls included, as a player would ride.
    RunRecord ridden;
    {
        TrackReplay ride;
        ASSERT_TRUE(ride.recorder->Begin({.missionId = "TestTrack", .expectedSeconds = 120.0f}));
        const char* keys[] = {"Up", "Up", "2", "Down", "Left", "Right", "X", "F", "V", "Q", "E", "Z", "R"};
        bool held[std::size(keys)] = {};
        std::uint32_t state = 2024u;
        auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 8; };
        for (int frame = 0; frame < 120 * 60; ++frame) {
            if (frame % 15 == 0)
                for (int flips = 0; flips < 2; ++flips) {
                    const std::size_t k = next() % std::size(keys);
                    held[k] = !held[k];
                    held[k] ? ride.tw.Press(keys[k]) : ride.tw.Release(keys[k]);
                }
            ride.tw.Step(1, TrackReplay::kFrame);
        }
        ride.recorder->End();
        ridden = ride.recorder->record();
    }
    ASSERT_EQ(ridden.ticks(), 6000u);
    const std::size_t bytes = EncodeReplay(ridden).size();
    EXPECT_LT(bytes, 64u * 1024u);
    RecordProperty("replay_bytes_120s", std::to_string(bytes));
    const PoseError error = ComparePoseTracks(ridden.poses, Resimulate(ridden.inputs).poses);
    EXPECT_TRUE(error.Reproduced()) << error.maxPositionMm << " mm from tick " << error.firstDivergentTick;
    EXPECT_EQ(error.maxPositionMm, 0.0f);
    std::printf("120 s random ride: %zu bytes, max pose error %g mm, %g deg\n", bytes, error.maxPositionMm,
                error.maxAngleDegrees);
}

}  // namespace
}  // namespace kickstand

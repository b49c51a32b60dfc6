// The replay viewer's rider is posed from the recorded bike: leaning with its roll, foot down when it
// is slow, upright and feet up when it runs straight and fast.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "replay/run_record.h"
#include "rider/speed_layers.h"
#include "scenes/prefabs/replay_viewer.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

constexpr float kStep = 0.02f;

// A straight run along +z at `kmh`, rolled by `rollDegrees` (positive: to the right), `ticks` long.
RunRecord Ride(float kmh, float rollDegrees, int ticks = 20) {
    RunRecord run;
    run.header.physicsStep = kStep;
    for (int i = 0; i < ticks; ++i) {
        PoseSample pose;
        StorePosition(pose, kRootPosition, {0.0f, 0.5f, static_cast<float>(i) * kmh / 3.6f * kStep});
        StoreRotation(pose, kRootAngles, ks::Quaternion::Euler(0.0f, 0.0f, -rollDegrees));
        StorePosition(pose, kFrontWheelPosition, {0.0f, 0.0f, 0.7f});
        StorePosition(pose, kRearWheelPosition, {0.0f, 0.0f, -0.7f});
        run.poses.push_back(pose);
        run.inputs.push_back({});
    }
    return run;
}

class ReplayViewerRiderTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Build([&](ks::World& w) { viewer = &BuildReplayViewer(w); });
    }

    // Shows the run's middle and returns the rider's animator as it stands then.
    ks::Animator& Show(const RunRecord& run) {
        viewer->Open(run, {}, {});
        viewer->SetPaused(true);
        viewer->Seek(10.0);
        tw.Step(2, 1.0f / 60.0f);
        return *viewer->bike.rider->animator;
    }

    ks::Quaternion Bone(const char* path) {
        return viewer->bike.rider->transform().Find(path)->localRotation();
    }

    ks::test::TestWorld tw;
    ks::Handle<ReplayViewer> viewer;
};

TEST_F(ReplayViewerRiderTest, TheRiderLeansWithTheRecordedRollAndPutsAFootDownWhenSlow) {
    ks::Animator& upright = Show(Ride(60.0f, 0.0f));
    EXPECT_NEAR(upright.GetFloat("lean"), 0.0f, 1e-3f);
    EXPECT_EQ(upright.GetLayerWeight(kLowSpeedLayer), 0.0f) << "feet up at 60 km/h";
    const ks::Quaternion uprightSpine = Bone("metarig/hips/spine");
    const ks::Quaternion uprightShin = Bone("metarig/hips/thigh.L/shin.L");
    viewer->Close();

    ks::Animator& right = Show(Ride(60.0f, 20.0f));
    EXPECT_NEAR(right.GetFloat("lean"), 20.0f / kGhostFullLeanDegrees, 0.01f) << "into a right turn";
    EXPECT_GT(ks::Quaternion::Angle(Bone("metarig/hips/spine"), uprightSpine), 1.0f) << "the body leans";
    viewer->Close();

    ks::Animator& left = Show(Ride(60.0f, -60.0f));
    EXPECT_EQ(left.GetFloat("lean"), -1.0f) << "past the full lean, to the left";
    viewer->Close();

    ks::Animator& slow = Show(Ride(6.0f, 0.0f));
    EXPECT_NEAR(slow.GetLayerWeight(kLowSpeedLayer), (15.0f - 6.0f) / 15.0f, 0.02f) << "a foot goes down";
    EXPECT_GT(ks::Quaternion::Angle(Bone("metarig/hips/thigh.L/shin.L"), uprightShin), 1.0f);
    viewer->Close();
}

}  // namespace
}  // namespace kickstand

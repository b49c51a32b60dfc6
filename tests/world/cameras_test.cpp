// The free-flying camera and camera-facing sprites.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "support/expect_math.h"
#include "support/test_world.h"
#include "world/camera_facing_billboard.h"
#include "world/fly_camera.h"

namespace kickstand {
namespace {

// Each test builds a small world, sets input axes or moves an object, steps frames of a chosen
// length and reads the resulting transform. The fly camera tests look at the sum of many frames,
// so a rate tied to frame length or to the time scale shows up as a wrong total. The billboard
// test moves the camera between two steps, so the facing has to be worked out again after
// creation.
TEST(FlyCamera, PitchStaysWithinNinetyDegreesAndHeadingIsFree) {
    ks::test::TestWorld tw;
    FlyCamera* fly = nullptr;
    tw.Build([&](ks::World& w) { fly = &w.CreateObject("Fly").AddComponent<FlyCamera>(); });
    ks::Input::SetVirtualAxis("Mouse Y", 1.0f);
    ks::Input::SetVirtualAxis("Mouse X", 1.0f);
    tw.Step(10, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(fly->rotationY, 90.0f) << "150 degrees asked, 90 kept";
    EXPECT_FLOAT_EQ(fly->rotationX, 150.0f);
    ks::test::ExpectVectorNear(fly->transform().forward(), ks::Vector3::up(), 1e-3f);
    // A full axis turns 15 degrees a frame (150 / 10), so going from 90 to -90 takes 12 frames and
    // the other 8 push against the lower limit.
    ks::Input::SetVirtualAxis("Mouse Y", -1.0f);
    tw.Step(20, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(fly->rotationY, -90.0f);
    ks::test::ExpectVectorNear(fly->transform().forward(), ks::Vector3::down(), 1e-3f);
}

TEST(FlyCamera, FliesTheSameDistanceAtThirtyAndAHundredAndTwentyFramesASecondAndWhilePaused) {
    auto flown = [](float fps, float timeScale) {
        ks::test::TestWorld tw;
        FlyCamera* fly = nullptr;
        tw.Build([&](ks::World& w) { fly = &w.CreateObject("Fly").AddComponent<FlyCamera>(); });
        ks::Time::SetTimeScale(timeScale);
        ks::Input::SetVirtualAxis("Vertical", 1.0f);
        ks::Input::SetVirtualAxis("Horizontal", 0.5f);
        tw.Step(static_cast<int>(fps), 1.0f / fps);  // one second
        return fly->transform().position();
    };
    // One second should cover 900 along z at either rate: 30 steps of 30 each, or 120 steps of 7.5
    // each. The third run has time scale 0 and must still cover it, so movement cannot depend on
    // scaled time.
    const ks::Vector3 at30 = flown(30.0f, 1.0f), at120 = flown(120.0f, 1.0f), paused = flown(60.0f, 0.0f);
    EXPECT_NEAR(at30.z, 15.0f * 60.0f, 0.5f) << "moveSpeed per 1/60 s along its view";
    EXPECT_NEAR(at30.x, 7.5f * 60.0f, 0.5f);
    ks::test::ExpectVectorNear(at120, at30, 0.5f);
    ks::test::ExpectVectorNear(paused, at30, 0.5f);
}

TEST(CameraFacingBillboard, TurnsAboutTheVerticalOnlyToFaceTheMainCamera) {
    ks::test::TestWorld tw;
    ks::GameObject* tree = nullptr;
    ks::GameObject* cam = nullptr;
    tw.Build([&](ks::World& w) {
        cam = &w.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<ks::Camera>();
        // Seen from the tree this camera is 10 along +x and 28 higher; the height has to be
        // dropped for the forward to come out as plain +x.
        cam->transform().SetPosition({10, 30, 0});
        tree = &w.CreateObject("Tree");
        tree->transform().SetPosition({0, 2, 0});
        tree->AddComponent<CameraFacingBillboard>();
    });
    tw.Step();
    ks::test::ExpectVectorNear(tree->transform().forward(), ks::Vector3::right(), 1e-4f);
    cam->transform().SetPosition({0, -5, -4});
    tw.Step();
    ks::test::ExpectVectorNear(tree->transform().forward(), ks::Vector3::back(), 1e-4f);
}

}  // namespace
}  // namespace kickstand

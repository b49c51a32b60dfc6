// The TestTrack drawn in a real window (under Xvfb on machines without a display): at speed, in a
// wheelie, after a crash, and the rider riding and with a foot down. A software renderer draws a
// frame slowly, so each ride runs headless and only its last frames are drawn. The pictures are
// saved (KS_SCREENSHOT_DIR, else the test's temporary folder) and checked where they must show
// something.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/gui/gui_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "rider/cameras/cam_switcher.h"
#include "rider/my_biker_mecanic.h"
#include "support/window_test.h"
#include "track_ride.h"

namespace kickstand {
namespace {

using ks::Color;
using ks::Vector3;
using test::TrackRide;

bool IsJacket(Color c) {
    return c.r > 0.55f && c.g > 0.15f && c.g < 0.55f && c.b < 0.25f;
}

class TestTrackWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = ks::test::OpenTestWindow(1280, 720);
        if (!window) return;  // skipped: no display or no GL 3.3
    }
    void TearDown() override {
        ride.reset();  // the renderer frees its GL objects while the window is still open
        window.reset();
    }
    TrackRide& NewRide() {
        ride.reset();
        ride = std::make_unique<TrackRide>();
        renderer = nullptr;
        return *ride;
    }
    /// Draws the next frames of the ride as the game would, and saves the last one.
    ks::CapturedFrame Shoot(const char* file, int frames = 2) {
        if (!renderer) {
            renderer = &ride->tw.world().AddSystem<ks::Renderer>(window);
            ride->tw.world().AddSystem<ks::GuiSystem>();
        }
        ride->tw.Step(frames, 1.0f / 60.0f);
        const ks::CapturedFrame frame = renderer->CaptureFrame();
        const std::string path = ks::test::ScreenshotPath(file);
        EXPECT_TRUE(ks::SaveScreenshotPNG(path));
        EXPECT_GT(std::filesystem::file_size(path), 20000u) << "a real picture compresses to more";
        return frame;
    }
    /// Takes the view from the chase camera: from the bike's left and a little ahead, `distance`
    /// from a point, which sits a little above the picture's middle so the dials leave it clear.
    void SideView(Vector3 target, float distance = 4.0f) {
        ks::Handle<camSwitcher> chase = ride->tw.world().FindObjectOfType<camSwitcher>();
        chase->SetEnabled(false);
        ks::Camera& camera = *chase->backCamera;
        camera.fieldOfView = 40.0f;
        const ks::Transform& bike = ride->root();
        // The bike's heading alone: a fallen bike's roll must not tip the view.
        const Vector3 side =
            (ks::Quaternion::Euler(0.0f, bike.eulerAngles().y, 0.0f) * Vector3{-0.9f, 0.0f, 0.45f})
                .normalized();
        camera.transform().SetPosition(target + side * distance + Vector3{0.0f, 0.35f * distance, 0.0f});
        camera.transform().LookAt(target + Vector3{0.0f, -0.08f * distance, 0.0f});
    }
    int JacketPixelsAround(const ks::CapturedFrame& f, Vector3 world, int r) {
        const ks::Camera& camera = *ride->tw.world().FindObjectOfType<camSwitcher>()->backCamera;
        const Vector3 s = camera.WorldToScreenPoint(world);
        const int cx = static_cast<int>(s.x), cy = f.height - static_cast<int>(s.y);
        int n = 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (IsJacket(f.At(x, y))) ++n;
        return n;
    }
    /// The speed dial's face shows (its rim is light against the road).
    static void ExpectDials(const ks::CapturedFrame& f) {
        int light = 0;
        const int x0 = static_cast<int>(0.55f * f.width), y0 = static_cast<int>(0.8f * f.height);
        for (int y = y0; y < f.height; y += 2)
            for (int x = x0; x < x0 + f.height / 5; x += 2) {
                const Color c = f.At(x, y);
                if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++light;
            }
        EXPECT_GT(light, 20) << "the speed dial's markings";
    }
    ks::Vector3 Chest() {
        return ride->tw.world()
            .FindObjectOfType<MyBikerMecanic>()
            ->transform()
            .Find("metarig/hips/spine/chest")
            ->position();
    }

    std::shared_ptr<ks::Window> window;
    std::unique_ptr<TrackRide> ride;
    ks::Renderer* renderer = nullptr;
};

TEST_F(TestTrackWindow, AtSpeedInAWheelieAndAfterACrash) {
    {
        TrackRide& r = NewRide();
        r.Hold("Up");
        r.Ride(7.0f);
        ASSERT_GT(r.speedKmh(), 80.0f);
        const ks::CapturedFrame f = Shoot("testtrack_speed.png");
        ExpectDials(f);
        EXPECT_GT(JacketPixelsAround(f, Chest(), 30), 40) << "the rider rides in the middle of the picture";
    }
    {
        // A rear-brake slide leaves its marks on the road: seen from above, whole, not flickering.
        TrackRide& r = NewRide();
        r.Hold("Up");
        ASSERT_GT(r.RideUntil([&] { return r.speedKmh() > 50.0f; }, 10.0f), 0.0f);
        r.LetGo("Up");
        r.Hold("X");
        r.Ride(1.5f);
        // A mark about three metres behind the bike, to look for in the picture.
        Vector3 mark;
        float best = 1e9f;
        r.tw.world().ForEachObject([&](ks::GameObject& o) {
            if (o.name() != "skidMark(Clone)") return;
            const float off =
                std::abs(Vector3::Distance(o.transform().position(), r.root().position()) - 3.0f);
            if (off < best) {
                best = off;
                mark = o.transform().Find("skidPrefabMesh")->position();
            }
        });
        ASSERT_LT(best, 1.0f) << "no marks behind the bike";
        SideView(r.root().position() - r.root().forward() * 4.0f, 5.0f);
        const ks::CapturedFrame f = Shoot("testtrack_skid_marks.png");
        const Vector3 at =
            ride->tw.world().FindObjectOfType<camSwitcher>()->backCamera->WorldToScreenPoint(mark);
        int dark = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const Color c = f.At(static_cast<int>(at.x) + dx, f.height - static_cast<int>(at.y) + dy);
                if (c.r + c.g + c.b < 0.4f) ++dark;
            }
        EXPECT_GT(dark, 20) << "the rubber shows on the road, not under it";
    }
    {
        TrackRide& r = NewRide();
        r.Hold("Z");
        r.Ride(0.1f);
        r.LetGo("Z");
        r.Hold("2");
        ASSERT_GT(r.RideUntil([&] { return r.bike().IsFrontWheelInAir(); }, 10.0f), 0.0f) << "no wheelie";
        r.Ride(0.4f);
        EXPECT_TRUE(r.bike().IsFrontWheelInAir());
        // From the side, where the lifted wheel shows; the view keeps pace for the frames it draws.
        const Vector3 ahead = r.bikeObject->GetComponent<ks::Rigidbody>()->velocity() * (2.0f / 60.0f);
        SideView(r.root().position() + ahead, 5.0f);
        const ks::CapturedFrame f = Shoot("testtrack_wheelie.png");
        ExpectDials(f);
        EXPECT_GT(JacketPixelsAround(f, Chest(), 20), 40);
    }
    {
        TrackRide& r = NewRide();
        r.Hold("Up");
        r.Ride(4.0f);
        r.LetGo("Up");
        // Tipped over at speed: the rider flies off as a ragdoll.
        r.root().SetRotation(r.root().rotation() * ks::Quaternion::Euler(0.0f, 0.0f, 75.0f));
        ASSERT_GT(r.RideUntil([&] { return r.bike().crashed; }, 2.0f), 0.0f);
        r.Ride(2.5f);
        ks::Handle<MyBikerMecanic> rider = r.tw.world().FindObjectOfType<MyBikerMecanic>();
        ASSERT_TRUE(rider->RagdollCopy());
        const Vector3 hips = rider->RagdollCopy()->transform().Find("metarig/hips")->position();
        EXPECT_LT(hips.y, 0.8f) << "the ragdoll lies on the ground";
        // The rider where he landed, the bike on its side behind him.
        SideView(hips, 4.5f);
        const ks::CapturedFrame f = Shoot("testtrack_crash.png");
        ExpectDials(f);
        const Vector3 chest = rider->RagdollCopy()->transform().Find("metarig/hips/spine/chest")->position();
        EXPECT_GT(JacketPixelsAround(f, chest, 40), 40) << "the ragdoll shows";
    }
    EXPECT_EQ(ride->tw.Problems(), "");
}

TEST_F(TestTrackWindow, TheRiderRidingAndWithAFootDown) {
    {
        TrackRide& r = NewRide();
        r.Ride(2.0f);
        SideView(r.root().position() + Vector3{0.0f, 0.25f, 0.0f}, 4.6f);
        const ks::CapturedFrame f = Shoot("rider_foot_down.png");
        EXPECT_GT(JacketPixelsAround(f, Chest(), 14), 40) << "the jacket where the chest is";
    }
    {
        TrackRide& r = NewRide();
        r.Hold("Up");
        r.Ride(3.0f);
        r.LetGo("Up");
        r.Hold("Left");
        r.Ride(0.4f);
        // The camera keeps pace with the bike for the frames it draws.
        const Vector3 ahead = r.bikeObject->GetComponent<ks::Rigidbody>()->velocity() * (2.0f / 60.0f);
        SideView(r.root().position() + ahead);
        const ks::CapturedFrame f = Shoot("rider_riding.png");
        EXPECT_GT(JacketPixelsAround(f, Chest(), 14), 40) << "the jacket where the chest is";
    }
    EXPECT_EQ(ride->tw.Problems(), "");
}

}  // namespace
}  // namespace kickstand

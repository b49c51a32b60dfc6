// The City drawn in a real window (under Xvfb on machines without a display): a red light by day,
// lit windows and street lamps by night, a prop scattering, the rider after riding into a car, and
// the view from the flying camera. Each ride runs headless and only its last frames are drawn. The
// pictures are saved (KS_SCREENSHOT_DIR, else the test's temporary folder) and checked where they
// must show something.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "city_ride.h"
#include "engine/gui/gui_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "rider/cameras/cam_switcher.h"
#include "rider/my_biker_mecanic.h"
#include "scenes/city/camera_swap.h"
#include "support/window_test.h"
#include "world/car_engine.h"
#include "world/fly_camera.h"
#include "world/time_transition.h"
#include "world/traffic_light_control.h"

namespace kickstand {
namespace {

using ks::Color;
using ks::Vector3;

class CityWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = ks::test::OpenTestWindow(1280, 720);
        if (!window) return;  // skipped: no display or no GL 3.3
        city = std::make_unique<test::CityRide>();
        // The entry cover fades out, and the first ride's controls card is put away: the pictures
        // are of the street.
        city->Ride(0.5f);
        if (ks::Handle<ks::GameObject> card = city->tw.Find("ControlsCard")) card->SetActive(false);
    }
    void TearDown() override {
        city.reset();  // the renderer frees its GL objects while the window is still open
        window.reset();
    }
    ks::CapturedFrame Shoot(const char* file, int frames = 2) {
        if (!renderer) {
            renderer = &city->tw.world().AddSystem<ks::Renderer>(window);
            city->tw.world().AddSystem<ks::GuiSystem>();
        }
        city->tw.Step(frames, 1.0f / 60.0f);
        const ks::CapturedFrame frame = renderer->CaptureFrame();
        const std::string path = ks::test::ScreenshotPath(file);
        EXPECT_TRUE(ks::SaveScreenshotPNG(path));
        EXPECT_GT(std::filesystem::file_size(path), 20000u) << "a real picture compresses to more";
        return frame;
    }
    ks::Camera& Camera() { return *ks::Camera::main(); }
    /// Takes the view from the chase camera.
    void Look(Vector3 from, Vector3 at) {
        city->tw.world().FindObjectOfType<camSwitcher>()->SetEnabled(false);
        Camera().transform().SetPosition(from);
        Camera().transform().LookAt(at);
    }
    Color At(const ks::CapturedFrame& f, Vector3 world) {
        const Vector3 s = Camera().WorldToScreenPoint(world);
        return f.At(static_cast<int>(s.x), f.height - 1 - static_cast<int>(s.y));
    }

    std::shared_ptr<ks::Window> window;
    std::unique_ptr<test::CityRide> city;
    ks::Renderer* renderer = nullptr;
};

TEST_F(CityWindow, ARedLightByDayWithTheTrafficWaiting) {
    // Wait for a car held at a red light, then look past it at the head that stops it.
    const CityTrafficRule& rule = *city->traffic;
    const CarEngine* waiting = nullptr;
    const StopLine* line = nullptr;
    for (int i = 0; i < 3000 && !waiting; ++i) {
        city->tw.Step();
        for (const CityTrafficRule::Car& car : rule.cars) {
            if (!car.forLight || car.engine->currentSpeed > 0.5f) continue;
            const CityLoop& loop = rule.loops[static_cast<std::size_t>(car.loop)];
            const int stop = loop.nextStop[static_cast<std::size_t>(car.engine->currectNode)];
            const StopLine& s = loop.stops[static_cast<std::size_t>(stop)];
            // An inner crossing, so the picture shows buildings behind.
            if (std::abs(s.position.x) > 100.0f || std::abs(s.position.z) > 100.0f) continue;
            waiting = car.engine.get();
            line = &s;
            break;
        }
    }
    ASSERT_TRUE(waiting) << "no car ever waited at a red light";
    const TrafficLightControl& lights = *rule.crossings[static_cast<std::size_t>(line->crossing)];
    const lightBox* head = nullptr;
    for (const lightBox& h : line->alongX ? lights.xAxis : lights.zAxis)
        if (Vector3::Dot(h.redLight->transform().forward(), line->direction) < -0.5f) head = &h;
    ASSERT_TRUE(head);
    ASSERT_TRUE(head->redLight->activeSelf());
    const Vector3 lamp = head->redLight->transform().position();
    const Vector3 side{line->direction.z, 0.0f, -line->direction.x};
    Look(waiting->transform().position() - line->direction * 9.0f - side * 2.5f + Vector3{0, 2.6f, 0},
         lamp - Vector3{0, 1.5f, 0});
    const ks::CapturedFrame f = Shoot("city_red_light.png", 1);
    const Color red = At(f, lamp);
    EXPECT_GT(red.r, 0.6f) << "the red lamp shines";
    EXPECT_LT(red.g, 0.45f);
    EXPECT_EQ(city->tw.Problems(), "");
}

TEST_F(CityWindow, ByNightTheWindowsAndLampsAreLit) {
    TimeTransition& cycle = *city->tw.world().FindObjectOfType<TimeTransition>();
    const float night = cycle.Interval + cycle.FadeTime + 2.0f;
    city->tw.Simulate(night, 0.1f);
    ASSERT_LT(ks::RenderSettings::current().skybox->GetFloat("_Blend"), 0.1f) << "night";
    // Down the avenue along the plaza's east side, lamps on the left, blocks on the right.
    Look({47.0f, 4.0f, -30.0f}, {53.0f, 6.0f, 40.0f});
    const ks::CapturedFrame f = Shoot("city_night.png", 1);
    int warm = 0, dark = 0;
    for (int y = 0; y < f.height; y += 4)
        for (int x = 0; x < f.width; x += 4) {
            const Color c = f.At(x, y);
            if (c.r > 0.6f && c.g > 0.45f && c.b < c.r * 0.8f) ++warm;
            if (ks::test::Brightness(c) < 0.15f) ++dark;
        }
    EXPECT_GT(warm, 150) << "lit windows and lamps";
    EXPECT_GT(dark, f.width * f.height / 16 / 3) << "a dark night around them";
    EXPECT_EQ(city->tw.Problems(), "");
}

TEST_F(CityWindow, APropScatters) {
    // Through the bin ahead of the start at about 30 km/h.
    CollisionDestroy* bin = nullptr;
    for (CollisionDestroy* p : city->tw.world().FindObjectsOfType<CollisionDestroy>()) {
        const Vector3 at = p->transform().position();
        if (std::abs(at.x) < 0.5f && at.z > 0.0f && (!bin || at.z < bin->transform().position().z)) bin = p;
    }
    ASSERT_TRUE(bin);
    for (float t = 0.0f; t < 15.0f && bin->StartTiempo == 0; t += 0.02f) {
        MyBike::bikeSpeed < 30.0f ? city->tw.Press("Up") : city->tw.Release("Up");
        city->tw.Step();
    }
    city->tw.Release("Up");
    ASSERT_EQ(bin->StartTiempo, 1);
    city->tw.Step(12);
    const Vector3 at = bin->transform().position();
    Look(at + Vector3{-4.5f, 2.2f, -2.5f}, at + Vector3{0.0f, 0.5f, 0.5f});
    Shoot("city_prop_scatter.png", 1);
    for (const auto& piece : bin->streetComponent) EXPECT_FALSE(piece->isKinematic());
    EXPECT_EQ(city->tw.Problems(), "");
}

TEST_F(CityWindow, TheRiderAfterRidingIntoACar) {
    // A car held across the plaza, ridden into at about 40 km/h.
    CityTrafficRule& rule = *city->traffic;
    CarEngine& car = *rule.cars.front().engine;
    rule.cars.erase(rule.cars.begin());
    car.isBraking = true;
    car.maxSpeed = 0.0f;
    const Vector3 bike = city->root().position();
    const Vector3 ahead = city->root().forward();
    car.transform().SetPositionAndRotation(bike + ahead * 28.0f + Vector3{0.0f, 0.8f, 0.0f},
                                           ks::Quaternion::LookRotation(Vector3{ahead.z, 0.0f, -ahead.x}));
    car.GetComponent<ks::Rigidbody>()->SetVelocity(Vector3::zero());
    for (float t = 0.0f; t < 15.0f && !city->bike->crashed; t += 0.02f) {
        MyBike::bikeSpeed < 40.0f ? city->tw.Press("Up") : city->tw.Release("Up");
        city->tw.Step();
    }
    city->tw.Release("Up");
    ASSERT_TRUE(city->bike->crashed);
    city->Ride(2.0f);
    ks::Handle<MyBikerMecanic> rider = city->tw.world().FindObjectOfType<MyBikerMecanic>();
    ASSERT_TRUE(rider->RagdollCopy());
    const Vector3 hips = rider->RagdollCopy()->transform().Find("metarig/hips")->position();
    Look(hips + Vector3{-4.0f, 2.5f, -4.0f}, hips);
    Shoot("city_car_crash.png", 1);
    EXPECT_EQ(city->tw.Problems(), "");
}

TEST_F(CityWindow, TheFlyingCameraLooksOverTheCity) {
    CameraSwap& swap = *Camera().GetComponent<CameraSwap>();
    swap.Swap();
    FlyCamera& fly = *Camera().GetComponent<FlyCamera>();
    fly.rotationX = 20.0f;
    fly.rotationY = -24.0f;
    Camera().transform().SetPosition({-60.0f, 80.0f, -190.0f});
    const ks::CapturedFrame f = Shoot("city_fly_camera.png", 2);
    EXPECT_GT(ks::test::Brightness(f.At(f.width / 2, f.height / 6)), 0.5f) << "the day sky at the top";
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << "the window holds the mouse for looking round";
    swap.Swap();
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE) << "and gives it back to the chase camera";
    EXPECT_EQ(city->tw.Problems(), "");
}

TEST_F(CityWindow, EveryViewKeepsToTheFrameBudget) {
    // Counts, not times: calls and triangles are the same on every machine. The views a rider
    // meets that hold the most: the start, down the long avenue, the flying camera over the whole
    // city, and by night (every lamp lit) a crossing, a row of lamps and the plaza's trees.
    struct View {
        const char* why;
        bool night;
        Vector3 from, at;
    };
    const View views[] = {
        {"from the start, down the plaza", false, {}, {}},
        {"down the long avenue", false, {53.0f, 2.0f, -190.0f}, {53.0f, 1.5f, 0.0f}},
        {"the whole city from above", false, {-60.0f, 80.0f, -190.0f}, {0.0f, 0.0f, 0.0f}},
        {"over a crossing by night", true, {-38.0f, 6.0f, -38.0f}, {-50.0f, 0.5f, -50.0f}},
        {"down the lamps by night", true, {47.0f, 4.0f, -30.0f}, {53.0f, 6.0f, 40.0f}},
        {"over the plaza's trees by night", true, {0.0f, 3.0f, -45.0f}, {0.0f, 2.0f, 0.0f}},
    };
    TimeTransition& cycle = *city->tw.world().FindObjectOfType<TimeTransition>();
    bool isNight = false;
    for (const View& v : views) {
        SCOPED_TRACE(v.why);
        if (v.night && !isNight) {
            city->tw.Simulate(cycle.Interval + cycle.FadeTime + 2.0f, 0.1f);
            isNight = true;
        }
        if (v.from != v.at) Look(v.from, v.at);
        Shoot("city_budget.png", 2);
        const ks::RendererStats& s = renderer->stats();
        std::printf("city %s: %d draw calls, %d + %d shadow triangles, %d drawn, %d culled\n", v.why,
                    s.drawCalls, s.triangles, s.shadowTriangles, s.visibleRenderers, s.culledRenderers);
        EXPECT_LE(s.drawCalls, 120);
        EXPECT_LE(s.triangles + s.shadowTriangles, 150000);
    }
}

}  // namespace
}  // namespace kickstand

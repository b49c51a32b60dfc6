// The instruments drawn over a scene in a real window (under Xvfb on machines without a display):
// the picture is saved, and the needles are found along the angles their readings give.

#include <gtest/gtest.h>

#include "engine/core/mathf.h"
#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_settings.h"
#include "rider/speedometer/dial_textures.h"
#include "rider/speedometer/gauge_layout.h"
#include "rider/speedometer/my_speedometer.h"
#include "support/window_test.h"

namespace kickstand {
namespace {

using ks::Color;

// Accepts orange: the green band shuts out white above and pure red below. The cones' base colour,
// (1.0, 0.45, 0.05), meets it as well, so a sample proves a needle only when it is taken on a
// dial.
bool IsNeedle(Color c) {
    return c.r > 0.8f && c.g > 0.25f && c.g < 0.8f && c.b < 0.5f;
}

/// A road into the distance with a few cones, seen from a chase camera's height.
void BuildRoadScene(ks::World& w) {
    ks::RenderSettings& rs = ks::RenderSettings::Of(w);
    rs.skybox->SetColor("_DayTopColor", Color(0.16f, 0.38f, 0.78f));
    rs.skybox->SetColor("_DayHorizonColor", Color(0.9f, 0.86f, 0.78f));
    ks::GameObject& cam = w.CreateObject("Back camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 2.2f, -6});
    cam.transform().SetEulerAngles({10, 0, 0});
    cam.AddComponent<ks::Camera>().fieldOfView = 62.0f;
    ks::GameObject& sun = w.CreateObject("Sun");
    sun.transform().SetEulerAngles({40, 60, 0});
    sun.AddComponent<ks::Light>().intensity = 1.6f;

    // The mesh and material come in by value, so moving them into the renderer uses up only this
    // call's pointers; the eight cones can share one material.
    auto place = [&](const char* name, std::shared_ptr<ks::Mesh> mesh, std::shared_ptr<ks::Material> mat,
                     ks::Vector3 at) {
        ks::GameObject& o = w.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<ks::MeshRenderer>(std::move(mesh), std::move(mat));
    };
    auto grass =
        ks::LitMaterial(Color(0.85f, 0.9f, 0.8f), ks::kDefaultGlossiness, ks::ProceduralTextures::Grass(256));
    grass->mainTextureScale = {40, 40};
    // Lies 0.01 below the road, because two surfaces at the same height would flicker through each
    // other.
    place("Ground", ks::MeshBuilder::Plane({800, 800}), grass, {0, -0.01f, 0});
    auto road =
        ks::LitMaterial(Color(1, 1, 1), ks::kDefaultGlossiness, ks::ProceduralTextures::Asphalt(256, true));
    // 60 repeats along 600 units make each stretch of asphalt 10 units long.
    road->mainTextureScale = {1, 60};
    place("Road", ks::MeshBuilder::Plane({8, 600}), road, {0, 0, 290});
    auto orange = ks::LitMaterial(Color(1.0f, 0.45f, 0.05f));
    // Even cones stand on the left and odd ones on the right, 9 units apart, from 8 to 71 units
    // ahead.
    for (int i = 0; i < 8; ++i)
        place("Cone", ks::MeshBuilder::Cylinder(0.18f, 0.6f, 12), orange,
              {i % 2 == 0 ? -3.2f : 3.2f, 0.3f, 8.0f + 9.0f * static_cast<float>(i)});
}

// Opens the window, loads the road scene and hangs a textured gauge in it. When no window opens,
// the setup stops early and the gauge pointer stays null.
class SpeedometerWindow : public ks::test::WindowTest {
protected:
    void SetUp() override {
        if (!OpenWindow(1280, 720)) return;
        world.AddSystem<ks::GuiSystem>();
        world.LoadSceneNow("Road", [this](ks::World& w) {
            BuildRoadScene(w);
            // A bare object is enough for the gauge to calibrate itself, and with no bike
            // component on it nothing overwrites the speed and revs the test publishes.
            w.CreateObject("rigid_bike");
            // The textures are made for the height of the drawable area, so the faces suit the
            // screen they are placed on.
            const SpeedometerTextures t =
                MakeSpeedometerTextures(SpeedometerFaceSize(window->drawableHeight()));
            gauge = &w.CreateObject("Speedometer").AddComponent<MySpeedometer>();
            gauge->GUIDashboard = t.speedDial;
            gauge->chronoTex = t.revCounter;
            gauge->dashboardArrow = t.needle;
        });
    }
    void TearDown() override {
        // The values are static and would otherwise carry over into the next test.
        MyBike::bikeSpeed = MyBike::EngineRPM = 0.0f;
        WindowTest::TearDown();
    }

    MySpeedometer* gauge = nullptr;
};

// Checks the picture, not the maths: it works out where each needle should lie and reads the
// pixels there.
TEST_F(SpeedometerWindow, NeedlesPointAlongTheirReadingsOverTheScene) {
    MyBike::bikeSpeed = 105.0f;
    MyBike::EngineRPM = 6000.0f;
    // The gauge takes its readings on physics ticks, so a few frames of 0.02 s must pass before
    // the capture.
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 50.0f);
    const ks::CapturedFrame frame = renderer->CaptureFrame();
    ASSERT_TRUE(ks::SaveScreenshotPNG(ks::test::ScreenshotPath("speedometer.png")));

    // The placement is computed from the captured picture's own size, so the sample points are in
    // its pixels.
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    const TextureSize needle{gauge->dashboardArrow->width(), gauge->dashboardArrow->height()};
    struct Gauge {
        GaugePlacement at;
        float angle;
        const char* why;
    };
    const Gauge gauges[] = {
        {PlaceSpeedDial(w, h, {gauge->GUIDashboard->width(), gauge->GUIDashboard->height()}, needle), -107.5f,
         "speed dial at 105 km/h"},
        {PlaceRevCounter(w, h, {gauge->chronoTex->width(), gauge->chronoTex->height()}, needle), -100.0f,
         "rev counter at 6000"},
    };
    for (const Gauge& g : gauges) {
        SCOPED_TRACE(g.why);
        ASSERT_LE(g.at.face.yMax(), h) << "the instrument fits on the screen";
        // Gives the colour at a share of the needle's length from the pivot. At -107.5 degrees the
        // cosine is about -0.30 and the sine about -0.95, so the point lies left of the pivot and
        // well above it.
        auto along = [&](float angleDeg, float share) {
            const float a = angleDeg * ks::Mathf::Deg2Rad;  // clockwise from pointing right, y down
            const float r = g.at.needle.width * share;
            return frame.At(static_cast<int>(g.at.pivot.x + ks::Mathf::Cos(a) * r),
                            static_cast<int>(g.at.pivot.y + ks::Mathf::Sin(a) * r));
        };
        // Three points along the needle show a line, not a stray pixel. A quarter turn and a half
        // turn away, the same distances must miss it.
        for (float share : {0.3f, 0.5f, 0.7f}) {
            const Color on = along(g.angle, share);
            EXPECT_TRUE(IsNeedle(on)) << "at " << share << ": " << on.r << " " << on.g << " " << on.b;
            EXPECT_FALSE(IsNeedle(along(g.angle + 90.0f, share)));
            EXPECT_FALSE(IsNeedle(along(g.angle + 180.0f, share))) << "the needle points one way";
        }
        // This point is 45 degrees down and to the right of the pivot, well away from both
        // needles, and at about 0.28 of the face's width it is still on the dial.
        const Color face = frame.At(static_cast<int>(g.at.pivot.x + g.at.face.width * 0.2f),
                                    static_cast<int>(g.at.pivot.y + g.at.face.height * 0.2f));
        EXPECT_LT(face.r + face.g + face.b, 0.6f) << "the dark face is drawn: " << face.r << " " << face.g;
    }
}

}  // namespace
}  // namespace kickstand

// A frame in which nothing moved is shown again instead of drawn: the picture stays the same, and
// any change (an object moved, a colour set to a new value) is drawn at once. Setting a colour to
// the value it already has is no change. A still scene under a still interface costs no drawing at
// all; an interface that changes over a still scene draws only the interface; what no camera draws
// (a preview turntable off screen) changes nothing; a scene that keeps moving is drawn every frame.

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "support/window_test.h"

namespace ks {
namespace {

/// Turns its object about y by this much every frame.
class TurnEveryFrame final : public Behaviour {
public:
    float degrees = 5.0f;
    void Update() override { transform().Rotate({0.0f, degrees, 0.0f}); }
};

/// A flat rectangle in the top-left corner, in the colour given.
class CornerPanel final : public Behaviour {
public:
    Color color = Color::green();
    void OnGUI() override { GUI::DrawRect({0, 0, 80, 60}, color); }
};

class FrameReuse : public test::WindowTest {
protected:
    void Build() {
        world.LoadSceneNow("Still", [&](World& w) {
            GameObject& cam = w.CreateObject("camera");
            cam.AddComponent<Camera>();
            cam.transform().SetPosition({0.0f, 1.0f, -5.0f});
            w.CreateObject("sun").AddComponent<Light>().intensity = 1.2f;
            material = LitMaterial(Color(0.8f, 0.2f, 0.1f), 0.0f);
            box = &w.CreateObject("box");
            box->transform().SetPosition({0.0f, 1.0f, 0.0f});
            box->AddComponent<MeshRenderer>(MeshBuilder::Box(), material);
        });
    }
    Color Centre(const CapturedFrame& f) const { return f.At(f.width / 2, f.height / 2); }
    static Color Corner(const CapturedFrame& f) { return f.At(10, 10); }
    /// Draws one frame and keeps what it cost.
    RendererStats Step() {
        world.Frame(1.0f / 60.0f);
        return renderer->stats();
    }
    std::shared_ptr<Material> material;
    GameObject* box = nullptr;
};

TEST_F(FrameReuse, AStillFrameIsShownAgainAndAChangeIsDrawnAtOnce) {
    if (!OpenWindow(320, 240)) return;
    Build();
    const CapturedFrame drawn = Draw(3);
    EXPECT_TRUE(renderer->stats().sceneReused) << "nothing moved for two frames";
    EXPECT_EQ(renderer->stats().triangles, 0);
    const CapturedFrame again = Draw(1);
    EXPECT_TRUE(renderer->stats().sceneReused);
    EXPECT_EQ(drawn.rgba, again.rgba) << "the same picture";

    material->SetColor(Color(0.8f, 0.2f, 0.1f));
    Draw(1);
    EXPECT_TRUE(renderer->stats().sceneReused) << "the colour it already had";

    material->SetColor(Color(0.1f, 0.2f, 0.9f));
    const CapturedFrame recoloured = Draw(1);
    EXPECT_FALSE(renderer->stats().sceneReused);
    EXPECT_GT(Centre(recoloured).b, Centre(recoloured).r) << "drawn in its new colour at once";

    box->transform().SetPosition({3.0f, 1.0f, 0.0f});
    const CapturedFrame moved = Draw(1);
    EXPECT_FALSE(renderer->stats().sceneReused);
    EXPECT_NE(moved.rgba, recoloured.rgba) << "the box moved in the picture";
}

TEST_F(FrameReuse, AStillSceneUnderAStillInterfaceDrawsNothing) {
    if (!OpenWindow(320, 240)) return;
    world.AddSystem<GuiSystem>();
    Build();
    world.CreateObject("panel").AddComponent<CornerPanel>();
    const CapturedFrame first = Draw(3);
    for (int i = 0; i < 5; ++i) {
        const RendererStats s = Step();
        EXPECT_TRUE(s.sceneReused);
        EXPECT_TRUE(s.presentSkipped) << "the window keeps the picture";
        EXPECT_EQ(s.drawCalls, 0) << "neither the scene nor the interface is drawn again";
    }
    const CapturedFrame later = renderer->CaptureFrame();
    EXPECT_EQ(first.rgba, later.rgba) << "the frame still holds the scene and the interface";
    EXPECT_GT(Corner(later).g, 0.8f);
}

TEST_F(FrameReuse, AnInterfaceWithoutACameraIsDrawnOnceAndOnChange) {
    if (!OpenWindow(320, 240)) return;
    world.AddSystem<GuiSystem>();
    CornerPanel& panel = world.CreateObject("panel").AddComponent<CornerPanel>();
    Draw(2);
    const RendererStats still = Step();
    EXPECT_TRUE(still.presentSkipped);
    EXPECT_EQ(still.drawCalls, 0);
    panel.color = Color::red();
    const RendererStats changed = Step();
    EXPECT_FALSE(changed.presentSkipped);
    const CapturedFrame f = renderer->CaptureFrame();
    EXPECT_GT(Corner(f).r, 0.8f);
    EXPECT_LT(test::Brightness(Centre(f)), 0.2f) << "the empty frame's dark grey around it";
}

TEST_F(FrameReuse, AnInterfaceChangeAloneDrawsOnlyTheInterface) {
    if (!OpenWindow(320, 240)) return;
    world.AddSystem<GuiSystem>();
    Build();
    CornerPanel& panel = world.CreateObject("panel").AddComponent<CornerPanel>();
    const CapturedFrame green = Draw(3);
    // A blinking button: the interface changes every frame, the 3D scene never.
    for (const Color c : {Color::red(), Color::blue(), Color(1.0f, 1.0f, 0.0f)}) {
        panel.color = c;
        const RendererStats s = Step();
        EXPECT_TRUE(s.sceneReused) << "the kept scene, not drawn again";
        EXPECT_EQ(s.triangles, 0);
        EXPECT_FALSE(s.presentSkipped) << "the new interface is shown";
        const CapturedFrame f = renderer->CaptureFrame();
        EXPECT_NEAR(Corner(f).r, c.r, 0.02f);
        EXPECT_NEAR(Corner(f).b, c.b, 0.02f);
        EXPECT_EQ(Centre(f), Centre(green)) << "the scene under it as it was";
    }
}

TEST_F(FrameReuse, AMovingSceneIsDrawnEveryFrame) {
    if (!OpenWindow(320, 240)) return;
    Build();
    Draw(3);
    box->AddComponent<TurnEveryFrame>();
    CapturedFrame last = renderer->CaptureFrame();
    for (int i = 0; i < 6; ++i) {
        const RendererStats s = Step();
        EXPECT_FALSE(s.sceneReused) << "frame " << i;
        EXPECT_GT(s.triangles, 0);
        EXPECT_FALSE(s.presentSkipped);
        const CapturedFrame f = renderer->CaptureFrame();
        EXPECT_NE(f.rgba, last.rgba) << "the box turned in the picture, frame " << i;
        last = f;
    }
}

TEST_F(FrameReuse, WhatNoCameraDrawsChangesNothingAndOneChangeIsDrawnOnce) {
    if (!OpenWindow(320, 240)) return;
    Build();
    // A preview's turntable on a layer the scene's camera leaves out, turning all the time, in the
    // camera's view but beyond the sun's shadow reach (casters cast whatever their layer).
    constexpr int kPreviewLayer = 8;
    world.FindObjectsOfType<Camera>().front()->cullingMask = ~(1u << kPreviewLayer);
    GameObject& turntable = world.CreateObject("turntable");
    turntable.transform().SetPosition({0.0f, 1.0f, 90.0f});
    turntable.SetLayer(kPreviewLayer);
    turntable.AddComponent<MeshRenderer>(MeshBuilder::Cylinder(1.6f, 0.1f, 64), material);
    turntable.AddComponent<TurnEveryFrame>();
    // A lamp behind the eye that casts no shadow, blinking.
    GameObject& lamp = world.CreateObject("lamp");
    lamp.transform().SetPosition({0.0f, 1.0f, -9.0f});
    lamp.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.2f, 12, 8), material).castShadows = false;
    Draw(3);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Step().sceneReused) << "frame " << i;
    lamp.SetActive(false);
    EXPECT_TRUE(Step().sceneReused) << "it was out of sight";

    // A change in view is drawn once, and the frame after shows it again.
    box->SetActive(false);
    EXPECT_FALSE(Step().sceneReused);
    const RendererStats after = Step();
    EXPECT_TRUE(after.sceneReused) << "one change costs one drawing";
    EXPECT_TRUE(after.presentSkipped);
}

}  // namespace
}  // namespace ks

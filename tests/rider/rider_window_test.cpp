// The rider drawn in a real window (under Xvfb on machines without a display): riding, with a foot
// down at a standstill, and thrown off as a ragdoll. The pictures are saved (KS_SCREENSHOT_DIR, else
// the test's temporary folder) and the kit's colours are looked for where the body must be.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "rider/rider_fixture.h"
#include "support/window_test.h"

namespace kickstand {
namespace {

using ks::Color;
using ks::Vector3;

void Piece(ks::World& w, std::shared_ptr<ks::Mesh> mesh, std::shared_ptr<ks::Material> mat, Vector3 at,
           Vector3 euler, ks::Transform& parent) {
    ks::GameObject& g = w.CreateObject("bike_part", &parent);
    g.transform().SetLocalPosition(at);
    g.transform().SetLocalEulerAngles(euler);
    g.AddComponent<ks::MeshRenderer>(std::move(mesh), std::move(mat));
}

/// A stand-in bike body on the rig (ground 1 m below its root), enough to see the rider on it.
void DressBike(ks::World& w, const BikeRig& rig) {
    auto paint = ks::LitMaterial(Color(0.1f, 0.35f, 0.85f), 0.7f);
    auto dark = ks::LitMaterial(Color(0.08f, 0.08f, 0.09f), 0.3f);
    auto chrome = ks::LitMaterial(Color(0.8f, 0.82f, 0.85f), 0.9f);
    ks::GameObject& body = w.CreateObject("bike_body", &rig.root->transform());
    // Drawn for a root 1 m above the ground; the rig's handlebar tells where it really is.
    body.transform().SetLocalPosition({0.0f, rig.bike->steeringWheel->localPosition().y - 0.04f, 0.0f});
    ks::Transform& root = body.transform();
    for (const char* wheel : {"coll_front_wheel", "coll_rear_wheel"}) {
        ks::Transform& visible = rig.root->transform().Find(wheel)->GetChild(0);
        Piece(w, ks::MeshBuilder::Torus(0.25f, 0.075f, 32, 10), dark, {}, {0, 0, 90}, visible);
        Piece(w, ks::MeshBuilder::Cylinder(0.19f, 0.06f, 20), chrome, {}, {0, 0, 90}, visible);
    }
    Piece(w, ks::MeshBuilder::Box({0.28f, 0.32f, 0.85f}), paint, {0, -0.4f, 0.0f}, {-6, 0, 0}, root);
    Piece(w, ks::MeshBuilder::Capsule(0.17f, 0.6f, 18, 6), paint, {0, -0.13f, 0.2f}, {80, 0, 0}, root);
    Piece(w, ks::MeshBuilder::Box({0.26f, 0.08f, 0.55f}), dark, {0, -0.2f, -0.36f}, {-4, 0, 0}, root);
    Piece(w, ks::MeshBuilder::Cylinder(0.05f, 0.6f, 12), chrome, {0.18f, -0.6f, -0.45f}, {80, 0, 0}, root);
    ks::Transform& bar = *rig.bike->steeringWheel;
    Piece(w, ks::MeshBuilder::Capsule(0.025f, 0.72f, 10, 4), dark, {0, 0.04f, -0.02f}, {0, 0, 90}, bar);
    Piece(w, ks::MeshBuilder::Cylinder(0.03f, 0.75f, 10), chrome, {0, -0.34f, 0.1f}, {-15, 0, 0}, bar);
}

bool IsJacket(Color c) {
    return c.r > 0.55f && c.g > 0.15f && c.g < 0.55f && c.b < 0.25f;
}

class RiderWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = ks::test::OpenTestWindow(960, 540);
        if (!window) return;
        scene = std::make_unique<test::RiddenBikeWithRider>();
        ks::World& w = scene->tw.world();
        renderer = &w.AddSystem<ks::Renderer>(window);
        ks::RenderSettings& rs = ks::RenderSettings::Of(w);
        rs.ambientIntensity = 0.55f;
        rs.fogDensity = 0.004f;
        rs.shadowDistance = 30.0f;

        ks::GameObject& cam = w.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<ks::Camera>();
        camera->fieldOfView = 40.0f;
        camera->SetEnabled(false);  // drawn only for the pictures: a software renderer is slow
        ks::GameObject& sun = w.CreateObject("Sun");
        sun.transform().SetEulerAngles({42.0f, 30.0f, 0.0f});
        ks::Light& light = sun.AddComponent<ks::Light>();
        light.color = Color(1.0f, 0.9f, 0.75f);
        light.intensity = 1.6f;
        auto ground = ks::LitMaterial(Color(1, 1, 1), 0.2f, ks::ProceduralTextures::Asphalt(256, true));
        ground->mainTextureScale = {40.0f, 200.0f};
        ks::GameObject& g = w.CreateObject("GroundMesh");
        g.transform().SetPosition({0.0f, 0.0f, 900.0f});
        g.AddComponent<ks::MeshRenderer>(ks::MeshBuilder::Plane({400.0f, 2000.0f}), ground);
        g.GetComponent<ks::MeshRenderer>()->castShadows = false;
        DressBike(w, scene->bike);
    }
    void TearDown() override {
        scene.reset();
        window.reset();
    }
    /// Frames the camera on a point from the rider's left and a little ahead, then draws.
    ks::CapturedFrame Shoot(Vector3 target, const char* file) {
        camera->transform().SetPosition(target + Vector3{-3.8f, 0.6f, 2.0f});
        camera->transform().LookAt(target);
        camera->SetEnabled(true);
        scene->tw.Step(2, 1.0f / 60.0f);
        const ks::CapturedFrame frame = renderer->CaptureFrame();
        camera->SetEnabled(false);
        EXPECT_TRUE(ks::SaveScreenshotPNG(ks::test::ScreenshotPath(file)));
        return frame;
    }
    /// Jacket-coloured pixels within r pixels of the point's place on screen.
    int JacketPixelsAround(const ks::CapturedFrame& f, Vector3 world, int r) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const int cx = static_cast<int>(s.x), cy = f.height - static_cast<int>(s.y);
        int n = 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (IsJacket(f.At(x, y))) ++n;
        return n;
    }

    std::shared_ptr<ks::Window> window;
    std::unique_ptr<test::RiddenBikeWithRider> scene;
    ks::Renderer* renderer = nullptr;
    ks::Camera* camera = nullptr;
};

TEST_F(RiderWindow, RidingFootDownAndRagdollPictures) {
    test::RiddenBikeWithRider& r = *scene;
    // Standing still: the foot goes down.
    r.Ride(1.5f);
    EXPECT_GT(r.animator().GetLayerWeight(3), 0.95f);
    const ks::CapturedFrame footDown =
        Shoot(r.bike.root->transform().position() + Vector3{0, 0.3f, 0}, "rider_foot_down.png");
    EXPECT_GT(JacketPixelsAround(footDown, r.riderBone("metarig/hips/spine/chest").position(), 12), 40);

    // Riding: throttle on and a little steering.
    r.hub->Vertical = 0.9f;
    r.Ride(2.5f);
    r.hub->Horizontal = -0.4f;
    r.Ride(0.3f);
    const ks::CapturedFrame riding =
        Shoot(r.bike.root->transform().position() + Vector3{0, 0.3f, 0}, "rider_riding.png");
    EXPECT_GT(JacketPixelsAround(riding, r.riderBone("metarig/hips/spine/chest").position(), 12), 40)
        << "the jacket shows where the chest is";
    r.hub->Horizontal = 0.0f;

    // Thrown off at speed.
    r.hub->Vertical = 0.0f;
    r.Crash();
    r.Ride(1.2f);
    ASSERT_EQ(r.RagdollCount(), 1);
    const Vector3 hips = r.component().RagdollCopy()->transform().Find("metarig/hips")->position();
    const ks::CapturedFrame ragdoll = Shoot(hips, "rider_ragdoll.png");
    EXPECT_GT(JacketPixelsAround(ragdoll, hips, 60), 40) << "the ragdoll lies where its hips are";
    EXPECT_EQ(r.tw.Problems(), "");
}

}  // namespace
}  // namespace kickstand

// Copies drawn as mesh instances look the same as the same copies drawn one renderer each, and
// both go down in a handful of calls (one per mesh and material); far copies swap to a card that
// faces the camera.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instances.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "support/window_test.h"

namespace ks {
namespace {

// One placement, kept apart from how it is drawn, so the instanced, plain and batched scenes can
// all be built from the same list.
struct Copy {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Uses no random numbers: each call gives the same forty placements, which the picture comparisons
// depend on.
std::vector<Copy> Copies() {
    std::vector<Copy> copies;
    for (int i = 0; i < 40; ++i) {
        const float a = static_cast<float>(i) * 0.7f;
        // The row weaves from side to side while it recedes, with turns and uneven scales mixed
        // in, so an error in any part of an instance's transform moves pixels. For i = 5 the depth
        // is 6 + 4 = 10, the turn is 115 degrees with a tilt of 20, and the scale is (0.8, 1.6,
        // 0.7).
        copies.push_back({{std::sin(a) * (4.0f + i * 0.3f), 0.5f, 6.0f + i * 0.8f},
                          Quaternion::Euler(0.0f, i * 23.0f, i % 3 * 10.0f),
                          {0.6f + (i % 4) * 0.2f, 0.8f + (i % 3) * 0.4f, 0.7f}});
    }
    return copies;
}

class Instancing : public test::WindowTest {
protected:
    // Loads the same camera, sun and ground either way; just the way the boxes are added differs,
    // so a difference between the pictures comes from the drawing path.
    void Build(bool instanced) {
        world.LoadSceneNow(instanced ? "Instanced" : "Plain", [&](World& w) {
            GameObject& cam = w.CreateObject("camera");
            cam.AddComponent<Camera>();
            cam.transform().SetPosition({0.0f, 4.0f, -4.0f});
            cam.transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
            GameObject& sun = w.CreateObject("sun");
            sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
            sun.AddComponent<Light>().intensity = 1.3f;
            w.CreateObject("ground").AddComponent<MeshRenderer>(MeshBuilder::Plane({200, 200}),
                                                                LitMaterial(Color(0.5f, 0.6f, 0.4f), 0.0f));
            // Static, so both builds use the very same mesh and material objects, and in the plain
            // scene all forty renderers share them.
            static const auto box = MeshBuilder::Box();
            static const auto red = LitMaterial(Color(0.8f, 0.2f, 0.1f), 0.4f);
            if (instanced) {
                auto& copies = w.CreateObject("boxes").AddComponent<MeshInstances>(box, red);
                for (const Copy& c : Copies()) copies.Add(c.position, c.rotation, c.scale);
            } else {
                for (const Copy& c : Copies()) {
                    GameObject& o = w.CreateObject("box");
                    o.transform().SetPositionAndRotation(c.position, c.rotation);
                    o.transform().SetLocalScale(c.scale);
                    o.AddComponent<MeshRenderer>(box, red);
                }
            }
        });
    }
};

TEST_F(Instancing, InstancedCopiesLookLikeOneRendererEachInFewerCalls) {
    // The rest needs a renderer, so the test ends here when no window opens.
    if (!OpenWindow(480, 320)) return;
    // The pictures and the counts in stats() must come from frames really drawn, so reuse of
    // unchanged frames is switched off.
    renderer->SetReuseUnchangedFrames(false);
    Build(false);
    const CapturedFrame plain = Draw(2);
    // Taken now, because stats() will describe the instanced scene after the next draw.
    const int plainCalls = renderer->stats().drawCalls;
    Build(true);
    const CapturedFrame instanced = Draw(2);
    const int instancedCalls = renderer->stats().drawCalls;
    ASSERT_EQ(plain.rgba.size(), instanced.rgba.size());
    double difference = 0.0;
    int redPixels = 0;
    // Pixels are four bytes each; the inner loop compares red, green and blue and leaves alpha
    // out.
    for (std::size_t i = 0; i < plain.rgba.size(); i += 4) {
        for (std::size_t k = 0; k < 3; ++k)
            difference +=
                std::abs(static_cast<int>(plain.rgba[i + k]) - static_cast<int>(instanced.rgba[i + k]));
        // Counts pixels that are strongly red with little green, which the greenish ground is not.
        // Without this, two pictures with no boxes in them would match and pass.
        redPixels += plain.rgba[i] > 120 && plain.rgba[i + 1] < 90;
    }
    // The divisor is the number of colour channels compared: a 480 by 320 frame has 153600 pixels
    // and so 460800 channels. The mean is in steps of 0 to 255.
    const double meanDifference = difference / static_cast<double>(plain.rgba.size() / 4 * 3);
    EXPECT_GT(redPixels, 2000) << "the boxes are on screen";
    EXPECT_LT(meanDifference, 0.5) << "the same picture, to rounding";
    // Renderers sharing a mesh and a material are batched too: either way a handful of calls.
    EXPECT_LE(plainCalls, 6);
    EXPECT_LE(instancedCalls, 6);
}

TEST_F(Instancing, SmallMeshesOfOneMaterialBatchedLookLikeEachDrawnOnItsOwn) {
    if (!OpenWindow(480, 320)) return;
    renderer->SetReuseUnchangedFrames(false);
    // Every part its own mesh, as a bike's and a rider's are, in two materials.
    world.LoadSceneNow("Parts", [&](World& w) {
        GameObject& cam = w.CreateObject("camera");
        cam.AddComponent<Camera>();
        cam.transform().SetPosition({0.0f, 4.0f, -4.0f});
        cam.transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
        GameObject& sun = w.CreateObject("sun");
        sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
        sun.AddComponent<Light>().intensity = 1.3f;
        w.CreateObject("ground").AddComponent<MeshRenderer>(MeshBuilder::Plane({200, 200}),
                                                            LitMaterial(Color(0.5f, 0.6f, 0.4f), 0.0f));
        const auto red = LitMaterial(Color(0.8f, 0.2f, 0.1f), 0.4f),
                   blue = LitMaterial(Color(0.1f, 0.3f, 0.9f));
        int i = 0;
        for (const Copy& c : Copies()) {
            GameObject& o = w.CreateObject("part");
            o.transform().SetPositionAndRotation(c.position, c.rotation);
            o.transform().SetLocalScale(c.scale);
            // Odd parts are boxes whose height grows with i, even parts are spheres with 8 to 12
            // segments, and every third part is blue. Part 7 is a red box 0.57 high; part 6 is a
            // blue sphere with 9 segments. A new mesh is built for each part, so none can be
            // merged for sharing one.
            o.AddComponent<MeshRenderer>(i % 2 ? MeshBuilder::Box({1.0f, 0.5f + 0.01f * i, 1.0f})
                                               : MeshBuilder::Sphere(0.5f, 8 + i % 5, 6),
                                         i % 3 ? red : blue);
            ++i;
        }
    });
    // Switched on the scene already loaded, so both pictures show the same objects and differ in
    // batching alone.
    renderer->SetBatchSmallMeshes(false);
    const CapturedFrame alone = Draw(2);
    const int aloneCalls = renderer->stats().drawCalls;
    renderer->SetBatchSmallMeshes(true);
    const CapturedFrame batched = Draw(2);
    ASSERT_EQ(alone.rgba.size(), batched.rgba.size());
    double difference = 0.0;
    for (std::size_t i = 0; i < alone.rgba.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k)
            difference +=
                std::abs(static_cast<int>(alone.rgba[i + k]) - static_cast<int>(batched.rgba[i + k]));
    EXPECT_LT(difference / static_cast<double>(alone.rgba.size() / 4 * 3), 0.5)
        << "the same picture, to rounding";
    // Forty parts drawn singly, plus the ground, come to more than forty calls. This shows that
    // the first picture really was drawn without batching, so the low count below means something.
    EXPECT_GT(aloneCalls, 40);
    EXPECT_LE(renderer->stats().drawCalls, 6) << "a call per material and one for their shadows";
}

TEST_F(Instancing, FarCopiesTurnIntoCardsFacingTheCamera) {
    if (!OpenWindow(320, 240)) return;
    renderer->SetReuseUnchangedFrames(false);
    auto card = std::make_shared<Mesh>("card");
    // An upright square, 2 by 2 units, with its bottom edge at y = 0 and made of two triangles,
    // the number the test later looks for.
    card->SetVertices({{-1, 0, 0}, {-1, 2, 0}, {1, 2, 0}, {1, 0, 0}});
    card->SetNormals({Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()});
    card->SetTriangles({0, 1, 2, 0, 2, 3});
    // Filled in by the scene builder and used after it returns, to change the distance; it relies
    // on this scene staying loaded.
    MeshInstances* copies = nullptr;
    world.LoadSceneNow("Cards", [&](World& w) {
        // No fog and a black background, so a bright pixel can only come from the copy.
        RenderSettings::Of(w).fog = false;
        GameObject& cam = w.CreateObject("camera");
        Camera& c = cam.AddComponent<Camera>();
        c.clearFlags = CameraClearFlags::SolidColor;
        c.backgroundColor = Color::black();
        w.CreateObject("sun").AddComponent<Light>().intensity = 1.0f;
        copies = &w.CreateObject("trees").AddComponent<MeshInstances>(MeshBuilder::Box(),
                                                                      LitMaterial(Color::white()));
        copies->farMesh = card;
        copies->farMaterial = std::make_shared<Material>("Unlit");
        // The copy is added at z = 60, well past this distance, so it starts out as a card.
        copies->farDistance = 20.0f;
        // Side-on to the camera: a card that kept this turn would show its edge and nothing else.
        copies->Add({0.0f, -1.0f, 60.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), {4.0f, 4.0f, 4.0f});
    });
    const CapturedFrame far = Draw(2);
    const int farTriangles = renderer->stats().triangles;
    int lit = 0;
    // The triangle count alone would not notice a card seen edge-on, so the bright pixels are
    // counted as well.
    for (int y = 0; y < far.height; ++y)
        for (int x = 0; x < far.width; ++x) lit += test::Brightness(far.At(x, y)) > 0.5f;
    EXPECT_EQ(farTriangles, 2) << "the card, not the box";
    EXPECT_GT(lit, 150) << "the card faces the camera";
    // Now the copy at 60 is within the distance. The field is changed on the live component, with
    // no reload, and the next draw must go back to the box: six faces of two triangles make 12.
    copies->farDistance = 500.0f;
    Draw(1);
    EXPECT_EQ(renderer->stats().triangles, 12) << "near enough: the box";
}

}  // namespace
}  // namespace ks

// The frame's fingerprint changes with what a player could see change, and only with that: a move
// of a few pixels, a new colour, a shadow's edge; not a turntable on a layer no camera draws, a
// box behind the eye, a far box creeping by a fraction of a pixel or a lamp trembling by float noise.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_signature.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_frame.h"
#include "engine/render/screen.h"

namespace ks {
namespace {

class FrameSignatureTest : public ::testing::Test {
public:
    FrameSignatureTest() {
        Screen::SetSize(1280, 720);
        camera = &world.CreateObject("eye").AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        camera->farClipPlane = 500.0f;
        camera->cullingMask = ~(1u << kHiddenLayer);
        lighting.sunShadows = true;
        lighting.shadowDistance = 60.0f;
        reach.drawDistance = 400.0f;
        reach.shadowTexel = 0.12f;
        items.reserve(32);  // Box hands out references: the list must not move while a test runs
    }

    static constexpr int kHiddenLayer = 8;

    /// A unit box standing at this place.
    DrawItem& Box(Vector3 at, bool castShadows = false, int layer = 0) {
        DrawItem item;
        item.material = materials.emplace_back(LitMaterial(Color(0.8f, 0.3f, 0.1f))).get();
        item.mesh = box.get();
        item.model = Matrix4x4::TRS(at, Quaternion::identity(), Vector3::one());
        item.bounds = box->bounds().TransformedBy(item.model);
        item.layer = layer;
        item.castShadows = castShadows;
        items.push_back(item);
        return items.back();
    }
    static void Place(DrawItem& item, Vector3 at, Quaternion turn = Quaternion::identity()) {
        item.model = Matrix4x4::TRS(at, turn, Vector3::one());
        item.bounds = item.mesh->bounds().TransformedBy(item.model);
    }

    uint64_t Signature() {
        views.clear();
        views.push_back(SignatureView::Of(*camera));
        reach.shadowEye = camera->transform().position();
        return SceneSignature(lighting, views, items, reach);
    }

    World world;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> box = MeshBuilder::Box();
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<DrawItem> items;
    std::vector<SignatureView> views;
    FrameLighting lighting;
    SignatureReach reach;
};

// At 50 m one pixel of a 720-pixel, 60-degree view is about 7 cm; at 3 m about 4 mm.
TEST_F(FrameSignatureTest, ChangesWithWhatCanBeSeenOnly) {
    struct Case {
        const char* what;
        std::function<void(FrameSignatureTest&)> change;
        bool seen;
    } cases[] = {
        {"a far box moves by a tenth of a pixel",
         [](auto& t) {
             Place(t.items[0], {0.007f, 0.0f, 50.0f});
         },
         false},
        {"a far box moves by two pixels",
         [](auto& t) {
             Place(t.items[0], {0.15f, 0.0f, 50.0f});
         },
         true},
        {"a near box moves by half a pixel",
         [](auto& t) {
             Place(t.items[1], {0.002f, 0.0f, 3.0f});
         },
         true},
        {"a far box turns by two degrees",
         [](auto& t) {
             Place(t.items[0], {0.0f, 0.0f, 50.0f}, Quaternion::Euler(0.0f, 2.0f, 0.0f));
         },
         true},
        {"a far box changes colour", [](auto& t) { t.materials[0]->SetColor(Color(0.1f, 0.2f, 0.9f)); },
         true},
        {"a far box is hidden", [](auto& t) { t.items.erase(t.items.begin()); }, true},
        {"a box on a layer the camera leaves out turns a quarter",
         [](auto& t) {
             Place(t.items[2], {0.0f, 0.0f, 6.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
         },
         false},
        {"a box behind the eye, casting no shadow, moves a metre",
         [](auto& t) {
             Place(t.items[3], {1.0f, 0.0f, -8.0f});
         },
         false},
        {"a shadow caster behind the eye moves by a shadow texel",
         [](auto& t) {
             Place(t.items[4], {0.12f, 0.0f, -10.0f});
         },
         true},
        {"a shadow caster beyond the shadow's reach moves a metre",
         [](auto& t) {
             Place(t.items[5], {1.0f, 0.0f, -100.0f});
         },
         false},
        {"the eye turns by a tenth of a pixel",
         [](auto& t) {
             t.camera->transform().SetEulerAngles({0.0f, 0.0083f, 0.0f});
         },
         false},
        {"the eye turns by two pixels",
         [](auto& t) {
             t.camera->transform().SetEulerAngles({0.0f, 0.17f, 0.0f});
         },
         true},
        {"a lamp trembles by float noise", [](auto& t) { t.lighting.pointPosRange[0] += 2e-5f; }, false},
        {"a lamp moves ten centimetres", [](auto& t) { t.lighting.pointPosRange[0] += 0.1f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        items.clear();
        materials.clear();
        camera->transform().SetEulerAngles({});
        lighting.pointCount = 1;
        lighting.pointPosRange[0] = 2.0f;
        lighting.pointPosRange[3] = 10.0f;
        Box({0.0f, 0.0f, 50.0f});
        Box({0.0f, 0.0f, 3.0f});
        Box({0.0f, 0.0f, 6.0f}, false, kHiddenLayer);
        Box({0.0f, 0.0f, -8.0f});
        Box({0.0f, 0.0f, -10.0f}, true);
        Box({0.0f, 0.0f, -100.0f}, true);
        const uint64_t before = Signature();
        EXPECT_EQ(Signature(), before) << "the same frame again";
        c.change(*this);
        EXPECT_EQ(Signature() != before, c.seen);
    }
}

TEST_F(FrameSignatureTest, ACreepingBoxCountsOnceItsDriftCouldBeSeen) {
    // A far box settling by a tenth of a millimetre a frame: frames look alike until the drift
    // adds up to a visible share of a pixel, and then the change is there.
    DrawItem& item = Box({0.0f, 0.0f, 50.0f});
    const uint64_t first = Signature();
    int framesAlike = 0;
    float x = 0.0f;
    while (Signature() == first && framesAlike < 1000) {
        x += 1e-4f;
        Place(item, {x, 0.0f, 50.0f});
        ++framesAlike;
    }
    EXPECT_GT(x, 0.005f) << "a drift well under a pixel is not drawn";
    EXPECT_LT(x, 0.04f) << "a drift of half a pixel is";
}

TEST_F(FrameSignatureTest, PlacementStepFollowsDistanceAndShadow) {
    const DrawItem& far = Box({0.0f, 0.0f, 50.0f});
    const DrawItem& near = Box({0.0f, 0.0f, 3.0f});
    const DrawItem& farCaster = Box({0.0f, 0.0f, 50.5f}, true);
    const DrawItem& hidden = Box({0.0f, 0.0f, 6.0f}, false, kHiddenLayer);
    Signature();
    const float farStep = PlacementStep(lighting, views, far, reach);
    const float nearStep = PlacementStep(lighting, views, near, reach);
    EXPECT_GT(farStep, 0.01f);
    EXPECT_LT(farStep, 0.04f) << "under half a pixel at 50 m";
    EXPECT_LT(nearStep, farStep / 8.0f);
    EXPECT_GE(nearStep, kFinestPlacementStep);
    EXPECT_LE(PlacementStep(lighting, views, farCaster, reach), 0.125f * reach.shadowTexel)
        << "a caster's shadow keeps it finer than its pixels";
    EXPECT_LT(PlacementStep(lighting, views, hidden, reach), 0.0f) << "nothing of it is drawn";
}

}  // namespace
}  // namespace ks

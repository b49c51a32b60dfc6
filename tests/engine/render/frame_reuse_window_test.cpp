// A frame in which nothing moved is shown again instead of drawn: the picture stays the same, and
// any change (an object moved, a colour set to a new value) is drawn at once. Setting a colour to
// the value it already has is no change.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "support/window_test.h"

namespace ks {
namespace {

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

}  // namespace
}  // namespace ks

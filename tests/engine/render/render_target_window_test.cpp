// The scene's offscreen target shares the frame's depth buffer: whichever path a frame takes
// (drawn straight into the frame, kept apart while it stands still, or at a lower render scale and
// stretched), near things still hide far ones, also after the window changed size.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "support/window_test.h"

namespace ks {
namespace {

class SharedDepth : public test::WindowTest {
protected:
    void Build() {
        world.LoadSceneNow("Depth", [&](World& w) {
            GameObject& cam = w.CreateObject("camera");
            Camera& c = cam.AddComponent<Camera>();
            c.clearFlags = CameraClearFlags::SolidColor;
            c.backgroundColor = Color::black();
            cam.transform().SetPosition({0.0f, 0.0f, -6.0f});
            w.CreateObject("sun").AddComponent<Light>().intensity = 1.0f;
            // Drawn first and near: the far, wide box drawn after it must stay hidden behind it.
            GameObject& near = w.CreateObject("near");
            near.AddComponent<MeshRenderer>(MeshBuilder::Box(), LitMaterial(Color(0.9f, 0.1f, 0.1f), 0.0f));
            GameObject& far = w.CreateObject("far");
            far.transform().SetPosition({0.0f, 0.0f, 6.0f});
            far.transform().SetLocalScale({20.0f, 20.0f, 1.0f});
            far.AddComponent<MeshRenderer>(MeshBuilder::Box(), LitMaterial(Color(0.1f, 0.1f, 0.9f), 0.0f));
        });
    }
    void ExpectNearOverFar(const CapturedFrame& f, const char* path) {
        const Color centre = f.At(f.width / 2, f.height / 2);
        EXPECT_GT(centre.r, centre.b) << path << ": the near box hides the far one";
        const Color side = f.At(f.width / 2 + f.width / 4, f.height / 2);
        EXPECT_GT(side.b, side.r) << path << ": the far box shows beside it";
    }
};

TEST_F(SharedDepth, NearHidesFarOnEveryPathOfTheFrame) {
    if (!OpenWindow(320, 240)) return;
    Build();
    ExpectNearOverFar(Draw(1), "first frame, straight into the frame");
    ExpectNearOverFar(Draw(1), "standing still, drawn apart");
    renderer->SetRenderScale(0.6f);
    ExpectNearOverFar(Draw(1), "at 0.6 of the pixels, stretched");
    SDL_SetWindowSize(window->handle(), 400, 300);
    for (int i = 0; i < 100 && window->drawableWidth() != 400; ++i) {
        SDL_Delay(10);
        SDL_PumpEvents();
        window->RefreshSize();
    }
    const CapturedFrame resized = Draw(2);
    ASSERT_EQ(resized.width, 400) << "the display did not resize the window";
    ExpectNearOverFar(resized, "after a resize, at 0.6");
    renderer->SetRenderScale(1.0f);
    ExpectNearOverFar(Draw(1), "after a resize, full size");
}

}  // namespace
}  // namespace ks

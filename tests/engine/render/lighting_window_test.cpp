// Drawn pixels of the lit world: the sun's shadow falls where the sun puts it, the sky blends from
// day to night by "_Blend", and distance fog takes far surfaces towards the fog colour.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "support/window_test.h"

namespace ks {
namespace {

using test::Brightness;

class Lighting : public test::WindowTest {
protected:
    void SetUp() override {
        if (!OpenWindow(480, 360)) return;
        world.LoadSceneNow("Lighting", [this](World& w) {
            RenderSettings::Of(w).fog = false;
            GameObject& cam = w.CreateObject("camera");
            camera = &cam.AddComponent<Camera>();
            cam.transform().SetPosition({0, 12, 0});
            cam.transform().SetEulerAngles({90, 0, 0});  // looking straight down, +z up the screen
            GameObject& sun = w.CreateObject("sun");
            sun.transform().SetEulerAngles({60, 0, 0});  // light travels down and towards +z
            sun.AddComponent<Light>().intensity = 1.5f;
            auto grey = std::make_shared<Material>("Lit");
            grey->SetColor(Color(0.6f, 0.6f, 0.6f));
            grey->SetFloat("_Glossiness", 0.0f);
            w.CreateObject("ground").AddComponent<MeshRenderer>(MeshBuilder::Plane({2000, 2000}), grey);
            GameObject& b = w.CreateObject("box");
            b.transform().SetPosition({0, 1.5f, 0});
            box = &b.AddComponent<MeshRenderer>(MeshBuilder::Box(), grey);
        });
    }
    /// The drawn colour at a world point.
    Color At(const CapturedFrame& frame, Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return frame.At(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
    }

    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
};

TEST_F(Lighting, TheBoxShadowsTheGroundOnTheSideAwayFromTheSun) {
    // The box spans y 1..2, so its shadow reaches from z 0.08 to 1.65 on the ground; from above the
    // box itself hides it up to z 0.6.
    const Vector3 shadowed{0, 0, 1.2f}, mirrored{0, 0, -1.2f}, open{3, 0, 1.2f};
    const CapturedFrame frame = Draw(2);
    const float lit = Brightness(At(frame, open));
    EXPECT_GT(lit, 0.3f) << "the open ground is sunlit";
    EXPECT_LT(Brightness(At(frame, shadowed)), lit * 0.7f) << "in the box's shadow";
    EXPECT_NEAR(Brightness(At(frame, mirrored)), lit, 0.05f) << "the sun side is lit";

    box->castShadows = false;
    const CapturedFrame without = Draw();
    EXPECT_NEAR(Brightness(At(without, shadowed)), lit, 0.05f) << "a box that casts none leaves it lit";
}

TEST_F(Lighting, SkyBlendsFromDayToNight) {
    camera->transform().SetEulerAngles({-40, 0, 0});  // looking up: nothing but sky
    std::shared_ptr<Material> sky = RenderSettings::Of(world).skybox;
    auto centre = [&](float blend) {
        sky->SetFloat("_Blend", blend);
        const CapturedFrame f = Draw();
        return f.At(f.width / 2, f.height / 2);
    };
    const Color day = centre(1.0f), dusk = centre(0.5f), night = centre(0.0f);
    EXPECT_GT(day.b, day.r + 0.1f) << "a blue day sky";
    EXPECT_LT(Brightness(night), Brightness(day) * 0.35f) << "a dark night sky";
    EXPECT_LT(Brightness(dusk), Brightness(day));
    EXPECT_GT(Brightness(dusk), Brightness(night));
}

TEST_F(Lighting, FogTakesFarGroundTowardsTheFogColour) {
    RenderSettings& rs = RenderSettings::Of(world);
    rs.fog = true;
    rs.fogFromSky = false;
    rs.fogColor = Color(0.0f, 1.0f, 0.0f);
    rs.fogDensity = 0.01f;
    camera->transform().SetPosition({0, 2, 0});
    camera->transform().SetEulerAngles({8, 0, 0});
    camera->farClipPlane = 1000.0f;
    box->gameObject().SetActive(false);
    const CapturedFrame frame = Draw();
    const Color near = At(frame, {0, 0, 12}), far = At(frame, {0, 0, 250});
    EXPECT_LT(near.g - near.r, 0.15f) << "near ground keeps its grey";
    EXPECT_GT(far.g - far.r, 0.5f) << "far ground is mostly fog";
}

}  // namespace
}  // namespace ks

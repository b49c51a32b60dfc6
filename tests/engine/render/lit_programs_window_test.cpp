// Lit surfaces are drawn by programs built for just what each needs (shadows, the point lights that
// reach it, a highlight, a glow): the picture must be the one the program that computes everything
// draws, surface by surface, so a feature left out is one that added nothing.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "support/window_test.h"

namespace ks {
namespace {

class LitPrograms : public test::WindowTest {
protected:
    void Build(bool night) {
        world.LoadSceneNow("LitPrograms", [night](World& w) {
            if (night) RenderSettings::Of(w).skybox->SetFloat("_Blend", 0.0f);
            GameObject& cam = w.CreateObject("camera");
            cam.AddComponent<Camera>();
            cam.transform().SetPosition({0.0f, 3.0f, -6.0f});
            cam.transform().SetEulerAngles({14.0f, 0.0f, 0.0f});
            GameObject& sun = w.CreateObject("sun");
            sun.transform().SetEulerAngles({45.0f, 35.0f, 0.0f});
            sun.AddComponent<Light>().intensity = night ? 0.2f : 1.3f;
            // Matte ground: no highlight; it receives the boxes' shadows and one lamp's light.
            w.CreateObject("ground").AddComponent<MeshRenderer>(MeshBuilder::Plane({200, 200}),
                                                                LitMaterial(Color(0.5f, 0.6f, 0.4f), 0.0f));
            const auto glossy = LitMaterial(Color(0.8f, 0.2f, 0.1f), 0.7f);
            auto glowing = LitMaterial(Color(0.2f, 0.2f, 0.25f), 0.3f);
            glowing->SetColor("_EmissionColor", Color(0.9f, 0.7f, 0.2f));
            const auto plain = LitMaterial(Color(0.3f, 0.4f, 0.8f), 0.0f);
            auto box = [&](const char* name, Vector3 at, const std::shared_ptr<Material>& m, bool receive) {
                GameObject& o = w.CreateObject(name);
                o.transform().SetPosition(at);
                o.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
                o.AddComponent<MeshRenderer>(MeshBuilder::Box(), m).receiveShadows = receive;
            };
            box("glossy", {-2.0f, 0.5f, 2.0f}, glossy, true);
            box("glowing", {0.0f, 0.5f, 3.0f}, glowing, true);
            box("unshadowed", {2.0f, 0.5f, 2.0f}, plain, false);
            box("far", {6.0f, 0.5f, 14.0f}, plain, true);
            // Two lamps: one reaches the left boxes and the ground under them, one only the far box.
            auto lamp = [&](Vector3 at, Color c, float range) {
                GameObject& o = w.CreateObject("lamp");
                o.transform().SetPosition(at);
                Light& l = o.AddComponent<Light>();
                l.type = LightType::Point;
                l.color = c;
                l.intensity = 2.0f;
                l.range = range;
            };
            lamp({-1.0f, 1.5f, 1.0f}, Color(1.0f, 0.5f, 0.2f), 4.0f);
            lamp({6.0f, 2.0f, 12.5f}, Color(0.3f, 0.5f, 1.0f), 3.0f);
        });
    }

    /// Mean difference per channel (0-255) between the two pictures, and the largest.
    static std::pair<double, int> Difference(const CapturedFrame& a, const CapturedFrame& b) {
        double sum = 0.0;
        int largest = 0;
        for (std::size_t i = 0; i < a.rgba.size(); i += 4)
            for (std::size_t k = 0; k < 3; ++k) {
                const int d = std::abs(static_cast<int>(a.rgba[i + k]) - static_cast<int>(b.rgba[i + k]));
                sum += d;
                largest = std::max(largest, d);
            }
        return {sum / static_cast<double>(a.rgba.size() / 4 * 3), largest};
    }
};

TEST_F(LitPrograms, EachSurfaceLooksAsTheProgramThatComputesEverythingDrawsIt) {
    if (!OpenWindow(480, 320)) return;
    renderer->SetReuseUnchangedFrames(false);
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        Build(night);
        renderer->SetSpecialisedPrograms(false);
        const CapturedFrame everything = Draw(2);
        renderer->SetSpecialisedPrograms(true);
        const CapturedFrame specialised = Draw(2);
        ASSERT_EQ(everything.rgba.size(), specialised.rgba.size());
        const auto [mean, largest] = Difference(everything, specialised);
        EXPECT_LT(mean, 0.05) << "the same picture";
        EXPECT_LE(largest, 2) << "to rounding";
        // The scene does show what the features add: without the lamps it is another picture.
        for (Light* l : world.FindObjectsOfType<Light>())
            if (l->type == LightType::Point) l->SetEnabled(false);
        const CapturedFrame unlit = Draw(2);
        EXPECT_GT(Difference(specialised, unlit).first, 0.2) << "the lamps light part of the picture";
    }
}

}  // namespace
}  // namespace ks

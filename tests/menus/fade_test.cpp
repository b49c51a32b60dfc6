// The fades: the black cover that removes itself after ten seconds, and the button fade of 0.72 s.

#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "menus/fade_cover.h"
#include "menus/fade_off.h"
#include "menus/fade_off_script.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

TEST(FadeOffCover, FadesFromBlackAndIsGoneAfterTenSeconds) {
    ks::test::TestWorld world;
    // The test keeps its own share of the material, so it can read the colour while the cover
    // fades.
    auto material = std::make_shared<ks::Material>("Transparent");
    world.Build([&](ks::World& w) {
        ks::GameObject& o = w.CreateObject("FadeOff");
        // The renderer starts with another material, so the check below proves that the cover put
        // colorInicial in its place.
        o.AddComponent<ks::MeshRenderer>(ks::MeshBuilder::Box(), std::make_shared<ks::Material>("Lit"));
        o.AddComponent<FadeOff>().colorInicial = material;
    });
    world.Step(1);
    ks::Handle<ks::GameObject> cover = world.Find("FadeOff");
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->GetComponent<ks::MeshRenderer>()->sharedMaterial(), material);
    EXPECT_EQ(material->color().r, 0.0f);
    EXPECT_NEAR(material->color().a, 1.0f, 1e-4f);
    // With the first frame of 0.02 s this makes 5 s, half of the ten, where alpha should be 0.5.
    world.Simulate(5.0f - 0.02f);
    EXPECT_NEAR(material->color().a, 0.5f, 0.01f);
    // 5 + 4.9 = 9.9 s, and the 0.2 s further down gives 10.1 s: the removal is pinned between the
    // two.
    world.Simulate(4.9f);
    EXPECT_TRUE(world.Find("FadeOff")) << "still there at 9.9 s";
    world.Simulate(0.2f);
    EXPECT_FALSE(world.Find("FadeOff")) << "gone by 10.1 s";
}

TEST(FadeOffScript, AButtonShowsTheCoverFor072Seconds) {
    ks::test::TestWorld world;
    FadeOffScript* fade = nullptr;
    world.Build([&](ks::World& w) {
        fade = &w.CreateObject("Fader").AddComponent<FadeOffScript>();
        fade->FadeOffObj = &w.CreateObject("Cover");
        fade->FadeOffObj->SetActive(false);
        // The clip is made with 0.7 and the cover is expected for 0.72 s, one frame of 0.02 s
        // more.
        fade->FadeOff = MakeFadeClip(0.7f);
    });
    world.Step(1);
    EXPECT_FALSE(world.Find("Cover")) << "no fade before the button";
    ASSERT_TRUE(fade->CallOperation("Fade"));
    int frames = 0;
    // The 100 frames cover 2 s, well beyond the fade, so the count also shows that the cover goes
    // away again.
    for (int i = 0; i < 100; ++i) {
        world.Step(1);
        if (world.Find("Cover")) ++frames;
    }
    // 0.72 s is 36 frames; the tolerance admits 35 to 37.
    EXPECT_NEAR(frames * 0.02f, 0.72f, 0.03f);
    EXPECT_TRUE(fade->OffFade->GetState("FadeOff"));
}

}  // namespace
}  // namespace kickstand

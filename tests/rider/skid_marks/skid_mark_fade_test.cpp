// A laid skid mark fades its own material a little every physics tick and goes after its lifetime.
// (Kept apart from the bike tests: the render and physics layers each define a Bounds.)

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "rider/skid_marks/skid_mark_decal.h"
#include "rider/skid_marks/skid_marks_destroy.h"
#include "support/test_world.h"

namespace kickstand::test {
namespace {

// Checks what a laid mark does with its own time: it loses 0.001 of alpha each physics tick and is
// removed after 30 seconds. The first test follows a decal mark through both stages and lays a
// second one late, to show that marks do not share a fading material. The second test takes away
// the mesh child and expects the lifetime to run out all the same.
TEST(SkidMarkFade, AnOpaqueMarkIsAt0Point7After300TicksAndGoesAt30Seconds) {
    ks::test::TestWorld tw;
    const SkidMarkTemplate decal = MakeSkidMarkDecal();
    ks::Handle<ks::GameObject> mark;
    tw.Build([&](ks::World& w) { mark = w.Instantiate(decal.prefab, {0, 0.02f, 0}); });
    ASSERT_TRUE(mark);
    ks::Handle<skidMarksDestroy> fade = mark->GetComponent<skidMarksDestroy>();
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->destoryThisTime, 30);
    ASSERT_TRUE(fade->skidMatGO);
    ks::MeshRenderer& renderer = *fade->skidMatGO->gameObject().GetComponent<ks::MeshRenderer>();
    ASSERT_FLOAT_EQ(renderer.sharedMaterial()->color().a, 1.0f);
    // Copied by value before any tick, so the later comparison has the unfaded red channel.
    const ks::Color shared = renderer.sharedMaterial()->color();

    // 300 ticks of 0.02 s are 6 s; at 0.001 a tick the alpha falls from 1.0 to 0.7.
    tw.Step(300);
    EXPECT_NEAR(renderer.material().color().a, 0.7f, 1e-4f);
    EXPECT_EQ(renderer.material().color().r, shared.r) << "only the alpha fades";
    // If the first mark had faded the template's material, this one would start near 0.7 instead
    // of reading 0.999 after its single tick.
    ks::Handle<ks::GameObject> fresh = tw.world().Instantiate(decal.prefab, {1, 0.02f, 0});
    tw.Step();
    const auto& freshRenderer =
        *fresh->GetComponent<skidMarksDestroy>()->skidMatGO->gameObject().GetComponent<ks::MeshRenderer>();
    EXPECT_NEAR(freshRenderer.sharedMaterial()->color().a, 0.999f, 1e-5f) << "each mark fades its own copy";

    // The extra tick for the second mark makes this about 29.92 s; the next six ticks carry the
    // age past 30 s.
    tw.Simulate(29.9f - 300 * 0.02f);
    EXPECT_TRUE(mark) << "still there just before 30 s";
    tw.Step(6);
    EXPECT_FALSE(mark) << "removed 30 s after it was laid";
    EXPECT_EQ(tw.Problems(), "");
}

TEST(SkidMarkFade, AMarkWithoutItsMeshChildSaysSoAndStillGoes) {
    ks::test::TestWorld tw;
    const ks::Prefab bare{"bareMark", [](ks::GameObject& root) { root.AddComponent<skidMarksDestroy>(); }};
    ks::Handle<ks::GameObject> mark;
    tw.Build([&](ks::World& w) { mark = w.Instantiate(bare, {}); });
    tw.Simulate(29.9f);
    EXPECT_TRUE(mark);
    tw.Step(6);
    EXPECT_FALSE(mark);
    EXPECT_NE(tw.Problems().find("skidPrefabMesh"), std::string::npos) << tw.Problems();
}

}  // namespace
}  // namespace kickstand::test

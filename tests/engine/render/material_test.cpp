// Materials: a renderer's own copy changes only that renderer; a shared material changes every user.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace ks {
namespace {

TEST(Material, OwnCopyIsolatesAndSharedMaterialReachesEveryUser) {
    World world;
    auto shared = std::make_shared<Material>("Lit");
    shared->SetColor(Color::red());
    auto mesh = MeshBuilder::Box();
    auto& a = world.CreateObject("a").AddComponent<MeshRenderer>(mesh, shared);
    auto& b = world.CreateObject("b").AddComponent<MeshRenderer>(mesh, shared);

    // The first call to material() gives this renderer its own copy, and from then on
    // sharedMaterial() returns that copy too. Reading through sharedMaterial() makes no copy,
    // which is why the checks on b use it.
    a.material().SetColor(Color::blue());
    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_EQ(a.sharedMaterial()->color(), Color::blue());
    EXPECT_EQ(b.sharedMaterial()->color(), Color::red()) << "the copy left the other renderer alone";
    EXPECT_EQ(shared->color(), Color::red());

    shared->SetColor(Color::green());
    EXPECT_EQ(b.sharedMaterial()->color(), Color::green()) << "the shared material changes every user";
    EXPECT_EQ(a.sharedMaterial()->color(), Color::blue()) << "except one that took its own copy";
    a.material().SetFloat("_Blend", 0.5f);
    // Compares addresses, not contents: a second copy would lose the link with what was set on the
    // first.
    EXPECT_EQ(a.sharedMaterial().get(), &a.material()) << "the copy is made once";
}

TEST(Material, NamedPropertiesWithFallbacks) {
    // Nothing has been set yet, so the getters must hand back the caller's fallback, or null for a
    // texture.
    Material m("Sky");
    EXPECT_FALSE(m.HasProperty("_Blend"));
    EXPECT_EQ(m.GetFloat("_Blend", 0.25f), 0.25f);
    EXPECT_EQ(m.GetColor("_EmissionColor", Color::black()), Color::black());
    EXPECT_EQ(m.GetTexture("_EmissionMap"), nullptr);
    m.SetFloat("_Blend", 1.0f);
    // Setting a name again replaces its value; the read below must see 0.75, not the first entry.
    m.SetFloat("_Blend", 0.75f);
    EXPECT_EQ(m.GetFloat("_Blend"), 0.75f);
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_EmissionMap", tex);
    // Copying the material copies its pointer to the texture, so both refer to one texture object.
    Material copy = m;
    EXPECT_EQ(copy.GetTexture("_EmissionMap"), tex) << "copies share textures";
    EXPECT_TRUE(MeshRenderer().sharedMaterial()) << "a renderer without a material draws with the default";
}

}  // namespace
}  // namespace ks

// Drawn textures: the needle points up from its hub; the dial has ticks on its scale and a clear corner;
// a surface started early on a worker is the one made on the spot.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/procedural_textures.h"

namespace ks {
namespace {

TEST(ProceduralTextures, NeedlePointsUpFromItsHub) {
    auto n = ProceduralTextures::Needle(32, 256, Color(1, 0.4f, 0.1f));
    EXPECT_GT(n->GetPixel(16, 128 + 100).a, 0.5f) << "towards the tip (row 0 is the bottom)";
    EXPECT_LT(n->GetPixel(16, 128 - 100).a, 0.05f) << "nothing far below the hub";
    EXPECT_LT(n->GetPixel(2, 230).a, 0.05f) << "clear beside the blade";
}

TEST(ProceduralTextures, DialHasTicksAlongItsScale) {
    ProceduralTextures::DialSettings s;
    s.size = 256;
    auto d = ProceduralTextures::DialFace(s);
    EXPECT_LT(d->GetPixel(0, 0).a, 0.05f) << "corners outside the disc are clear";
    // The zero tick sits at startAngle (-135 degrees, clockwise from up): down and to the left.
    const float a = s.startAngle * Mathf::Deg2Rad;
    const float r = 128 * 0.82f;
    const Color tick =
        d->GetPixel(static_cast<int>(128 + Mathf::Sin(a) * r), static_cast<int>(128 + Mathf::Cos(a) * r));
    EXPECT_GT(tick.r, 0.7f);
    // Straight down is the gap between the ends of the scale: face colour only.
    const Color gap = d->GetPixel(128, static_cast<int>(128 - r));
    EXPECT_LT(gap.r, 0.3f);
}

TEST(ProceduralTextures, TilingSurfacesWrapSeamlessly) {
    for (auto t : {ProceduralTextures::Grass(64), ProceduralTextures::Asphalt(64, false)}) {
        float seam = 0.0f, inner = 0.0f;
        for (int y = 0; y < 64; ++y) {
            auto diff = [&](int x0, int x1) {
                const Color a = t->GetPixel(x0, y), b = t->GetPixel(x1, y);
                return Mathf::Abs(a.r - b.r) + Mathf::Abs(a.g - b.g);
            };
            seam += diff(63, 0);
            inner += diff(31, 32);
        }
        EXPECT_LT(seam, inner * 3.0f + 0.5f) << t->name << ": the wrap is no harsher than any neighbour";
    }
}

// Large surfaces are filled in bands on several threads: every row filled, the same every time.
TEST(ProceduralTextures, LargeSurfacesAreWhollyFilledAndTheSameEveryTime) {
    for (int size : {256, 301}) {
        for (auto make : {+[](int n) { return ProceduralTextures::Grass(n, 7); },
                          +[](int n) { return ProceduralTextures::Asphalt(n, true, 3); }}) {
            auto first = make(size);
            SCOPED_TRACE(first->name + " " + std::to_string(size));
            int unfilled = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) unfilled += first->GetPixel(x, y).a < 0.5f ? 1 : 0;
            EXPECT_EQ(unfilled, 0);
            EXPECT_EQ(first->rawData(), make(size)->rawData());
        }
    }
}

TEST(ProceduralTextures, APreparedSurfaceIsTheOneMadeOnTheSpotAndIsTakenOnce) {
    struct Case {
        const char* why;
        void (*prepare)();
        std::shared_ptr<Texture2D> (*make)();
    } cases[] = {
        {"asphalt with markings", [] { ProceduralTextures::PrepareAsphalt(64, true, 41); },
         [] { return ProceduralTextures::Asphalt(64, true, 41); }},
        {"grass", [] { ProceduralTextures::PrepareGrass(64, 42); },
         [] { return ProceduralTextures::Grass(64, 42); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::shared_ptr<Texture2D> spot = c.make();
        c.prepare();
        c.prepare();  // asked twice, made once
        const std::shared_ptr<Texture2D> prepared = c.make();
        const std::shared_ptr<Texture2D> after = c.make();
        EXPECT_EQ(prepared->rawData(), spot->rawData());
        EXPECT_EQ(prepared->name, spot->name);
        EXPECT_EQ(after->rawData(), spot->rawData());
        EXPECT_NE(prepared, after) << "each caller owns its texture";
    }
    // Other arguments do not take what was prepared for these.
    const std::shared_ptr<Texture2D> other = ProceduralTextures::Grass(64, 44);
    ProceduralTextures::PrepareGrass(64, 43);
    EXPECT_EQ(ProceduralTextures::Grass(64, 44)->rawData(), other->rawData());
    EXPECT_NE(ProceduralTextures::Grass(64, 43)->rawData(), other->rawData());
}

}  // namespace
}  // namespace ks

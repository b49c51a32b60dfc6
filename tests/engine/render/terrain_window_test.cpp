// Tiled ground with levels of detail, as drawn: seen at a grazing angle against a plain
// background, neighbouring tiles at different levels leave no crack the background shows through
// (without skirts they do, which shows the check can see one); near tiles are finer than far ones.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/height_field.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/terrain_renderer.h"
#include "support/window_test.h"

namespace ks {
namespace {

const Color kBackground(1.0f, 0.0f, 1.0f);

/// Rough ground: at 1 m samples, every coarser level misses bumps of a metre or more.
HeightField RoughField() {
    return HeightField::FromFunction(96.0f, 96.0f, 97, 97, [](float x, float z) {
        return 1.6f * std::sin(x * 0.9f) * std::cos(z * 1.1f) + 0.9f * std::sin(x * 2.3f + z * 1.7f) +
               0.05f * z;
    });
}

class TerrainLook : public test::WindowTest {
protected:
    void Build(bool skirts) {
        world.LoadSceneNow("Terrain", [&](World& w) {
            RenderSettings::Of(w).fog = false;
            GameObject& cam = w.CreateObject("camera");
            camera = &cam.AddComponent<Camera>();
            camera->clearFlags = CameraClearFlags::SolidColor;
            camera->backgroundColor = kBackground;
            camera->farClipPlane = 500.0f;
            // Low over the near edge, looking along the ground across many tiles.
            cam.transform().SetPosition({0.0f, 4.0f, -50.0f});
            cam.transform().SetEulerAngles({6.0f, 0.0f, 0.0f});
            w.CreateObject("sun").AddComponent<Light>().intensity = 1.0f;
            TerrainTileSettings s;
            s.cellsPerTile = 8;
            s.levels = 4;
            s.skirts = skirts;
            auto grey = std::make_shared<Material>("Unlit");
            grey->SetColor(Color(0.4f, 0.5f, 0.3f));
            terrain = &w.CreateObject("ground").AddComponent<TerrainRenderer>(
                BuildTerrainTiles(RoughField(), s), grey);
            terrain->lodDistances = {8.0f, 16.0f, 32.0f};
        });
    }
    /// Background pixels below the ground's skyline, column by column.
    static int HolesBelowTheSkyline(const CapturedFrame& f) {
        int holes = 0;
        for (int x = 0; x < f.width; ++x) {
            bool ground = false;
            for (int y = 0; y < f.height; ++y) {
                const Color c = f.At(x, y);
                const bool background = c.r > 0.9f && c.g < 0.1f && c.b > 0.9f;
                if (!background)
                    ground = true;
                else if (ground)
                    ++holes;
            }
        }
        return holes;
    }
    Camera* camera = nullptr;
    TerrainRenderer* terrain = nullptr;
};

TEST_F(TerrainLook, NoCrackBetweenTilesOfDifferentLevels) {
    if (!OpenWindow(640, 360)) return;
    Build(true);
    const CapturedFrame frame = Draw(2);
    int levelsSeen = 0;
    for (int level = 0; level < 4; ++level)
        for (int l : terrain->levels()) levelsSeen |= (l == level) << level;
    EXPECT_EQ(levelsSeen, 0b1111) << "every level is on screen at once";
    EXPECT_EQ(HolesBelowTheSkyline(frame), 0);
    SaveScreenshotPNG(test::ScreenshotPath("terrain_lod_grazing.png"));
}

TEST_F(TerrainLook, WithoutSkirtsTheSameViewShowsCracks) {
    if (!OpenWindow(640, 360)) return;
    Build(false);
    EXPECT_GT(HolesBelowTheSkyline(Draw(2)), 20);
}

TEST(TerrainTiles, EachLevelHasAboutAQuarterOfTheTrianglesOfTheOneBefore) {
    TerrainTileSettings s;
    s.cellsPerTile = 16;
    s.levels = 3;
    s.skirts = false;
    const TerrainTileSet set = BuildTerrainTiles(RoughField(), s);
    ASSERT_EQ(set.tiles.size(), 36u);  // 96 cells / 16 each way
    for (const TerrainTile& t : set.tiles) {
        EXPECT_EQ(t.levels[0].indexCount, 16u * 16u * 6u);
        EXPECT_EQ(t.levels[1].indexCount, 8u * 8u * 6u);
        EXPECT_EQ(t.levels[2].indexCount, 4u * 4u * 6u);
    }
}

TEST(TerrainTiles, CoarseLevelsStayBelowTheDetailedGroundWhereAskedTo) {
    // A level strip (a road) through bumpy ground: the coarse levels must not rise above it.
    const HeightField field = HeightField::FromFunction(64.0f, 64.0f, 65, 65, [](float x, float z) {
        return std::abs(x) < 3.0f ? 0.0f : 2.0f + std::sin(z * 0.8f);
    });
    TerrainTileSettings s;
    s.cellsPerTile = 16;
    s.levels = 3;
    s.skirts = false;
    s.keepDown = [](float x, float, float radius) { return std::abs(x) < 3.0f + radius; };
    const TerrainTileSet set = BuildTerrainTiles(field, s);
    const std::vector<Vector3>& v = set.mesh->vertices();
    const std::vector<uint32_t>& idx = set.mesh->triangles();
    for (const TerrainTile& t : set.tiles)
        for (int level = 1; level < 3; ++level)
            for (uint32_t i = t.levels[level].firstIndex;
                 i < t.levels[level].firstIndex + t.levels[level].indexCount; i += 3) {
                // Any triangle that reaches over the strip lies wholly at or below its height there.
                const Vector3 &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
                const float lo = std::min({a.x, b.x, c.x}), hi = std::max({a.x, b.x, c.x});
                if (hi < -3.0f || lo > 3.0f) continue;
                EXPECT_LE(std::max({a.y, b.y, c.y}), 0.0f + 1e-5f) << "level " << level << " at x " << lo;
            }
}

}  // namespace
}  // namespace ks

#include "scenes/level/level_ground_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/height_field.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/terrain_renderer.h"
#include "scenes/level/level_terrain.h"

namespace kickstand {

namespace {

// Which drawn cells lie under a road (with a margin) or a pad, with a summed table so that any square
// of cells is asked in four reads: the coarse levels of the ground must not rise through what is laid
// on it.
class KeptDown {
public:
    KeptDown(const LevelTerrainData& terrain, float xMin, float zMin, float spacing, int nx, int nz)
        : xMin_(xMin),
          zMin_(zMin),
          spacing_(spacing),
          nx_(nx),
          nz_(nz),
          sums_(static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(nz + 1), 0) {
        std::vector<uint8_t> marked(static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz), 0);
        auto mark = [&](ks::Vector2 a, ks::Vector2 b, float radius) {
            const int x0 = Cell(std::min(a.x, b.x) - radius - xMin_, nx_),
                      x1 = Cell(std::max(a.x, b.x) + radius - xMin_, nx_);
            const int z0 = Cell(std::min(a.y, b.y) - radius - zMin_, nz_),
                      z1 = Cell(std::max(a.y, b.y) + radius - zMin_, nz_);
            const ks::Vector2 d = b - a;
            const float len2 = std::max(d.x * d.x + d.y * d.y, 1e-6f);
            for (int iz = z0; iz <= z1; ++iz)
                for (int ix = x0; ix <= x1; ++ix) {
                    const ks::Vector2 p{xMin_ + ix * spacing_, zMin_ + iz * spacing_};
                    const float t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.0f, 1.0f);
                    const float ex = a.x + d.x * t - p.x, ez = a.y + d.y * t - p.y;
                    if (ex * ex + ez * ez <= radius * radius)
                        marked[static_cast<std::size_t>(iz) * nx_ + ix] = 1;
                }
        };
        for (const TerrainRoad& road : terrain.roads)
            for (std::size_t i = 1; i < road.points.size(); ++i)
                mark({road.points[i - 1].x, road.points[i - 1].z}, {road.points[i].x, road.points[i].z},
                     road.width * 0.5f + 3.0f);
        for (const TerrainPad& pad : terrain.pads)
            mark({pad.centre.x, pad.centre.z}, {pad.centre.x, pad.centre.z}, pad.radius + 3.0f);
        for (int iz = 0; iz < nz_; ++iz)
            for (int ix = 0; ix < nx_; ++ix)
                sums_[Index(ix + 1, iz + 1)] = marked[static_cast<std::size_t>(iz) * nx_ + ix] +
                                               sums_[Index(ix, iz + 1)] + sums_[Index(ix + 1, iz)] -
                                               sums_[Index(ix, iz)];
    }

    /// Anything laid within `radius` of world (x, z).
    bool Near(float x, float z, float radius) const {
        radius += spacing_;
        const int x0 = Cell(x - radius - xMin_, nx_), x1 = Cell(x + radius - xMin_, nx_);
        const int z0 = Cell(z - radius - zMin_, nz_), z1 = Cell(z + radius - zMin_, nz_);
        return sums_[Index(x1 + 1, z1 + 1)] - sums_[Index(x0, z1 + 1)] - sums_[Index(x1 + 1, z0)] +
                   sums_[Index(x0, z0)] >
               0;
    }

private:
    int Cell(float metres, int n) const {
        return std::clamp(static_cast<int>(std::floor(metres / spacing_ + 0.5f)), 0, n - 1);
    }
    std::size_t Index(int ix, int iz) const {
        return static_cast<std::size_t>(iz) * static_cast<std::size_t>(nx_ + 1) +
               static_cast<std::size_t>(ix);
    }
    float xMin_, zMin_, spacing_;
    int nx_, nz_;
    std::vector<int32_t> sums_;
};

// Sandy grass by the sea, meadow on the plateau, bare rock high up, blended by height.
ks::Color GroundTint(float height) {
    const ks::Color coast(1.0f, 0.92f, 0.62f), grass(0.82f, 0.86f, 0.72f), rock(0.72f, 0.68f, 0.62f);
    if (height < kCoastHeight) return ks::Color::Lerp(coast, grass, std::max(0.0f, height - 4.0f) / 4.0f);
    if (height > kRockHeight)
        return ks::Color::Lerp(grass, rock, std::min(1.0f, (height - kRockHeight) / 10.0f));
    return grass;
}

}  // namespace

ks::GameObject& BuildLevelGroundMesh(ks::World& world, const LevelGround& ground,
                                     const LevelTerrainData& terrain) {
    const int nx = (ground.samplesX() - 1) / kDrawnSampleStep + 1;
    const int nz = (ground.samplesZ() - 1) / kDrawnSampleStep + 1;
    const float spacing = ground.spacing() * kDrawnSampleStep;
    const float sizeX = spacing * static_cast<float>(nx - 1), sizeZ = spacing * static_cast<float>(nz - 1);
    // The drawn field is centred on its object.
    ks::HeightField field(sizeX, sizeZ, nx, nz);
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix)
            field.Set(ix, iz, ground.At(ix * kDrawnSampleStep, iz * kDrawnSampleStep));
    const ks::Vector3 centre{ground.xMin() + sizeX * 0.5f, 0.0f, ground.zMin() + sizeZ * 0.5f};

    ks::TerrainTileSettings tiles;
    tiles.cellsPerTile = kCellsPerTile;
    tiles.levels = 4;
    tiles.metresPerTextureTile = 8.0f;
    const KeptDown kept(terrain, ground.xMin(), ground.zMin(), spacing, nx, nz);
    tiles.keepDown = [&kept, centre](float x, float z, float radius) {
        return kept.Near(x + centre.x, z + centre.z, radius);
    };
    ks::TerrainTileSet set = ks::BuildTerrainTiles(field, tiles);
    std::vector<ks::Color> tint;
    tint.reserve(set.mesh->vertices().size());
    for (const ks::Vector3& v : set.mesh->vertices()) tint.push_back(GroundTint(v.y));
    set.mesh->SetColors(std::move(tint));

    auto material = std::make_shared<ks::Material>("Lit");
    material->SetFloat("_Glossiness", 0.05f);
    material->SetMainTexture(ks::ProceduralTextures::Grass(256, 11));
    ks::GameObject& root = world.CreateObject("LevelTerrain");
    root.transform().SetPosition(centre);
    root.AddComponent<ks::TerrainRenderer>(std::move(set), std::move(material));
    return root;
}

ks::GameObject& BuildLevelGroundCollider(ks::World& world, const LevelGround& ground) {
    ks::TerrainHeights field;
    field.cellSizeX = field.cellSizeZ = ground.spacing();
    field.samplesX = ground.samplesX();
    field.samplesZ = ground.samplesZ();
    field.heights = ground.heights();
    // The collider's object sits at the field's corner.
    ks::GameObject& go = world.CreateObject("LevelTerrainCollider");
    go.transform().SetPosition({ground.xMin(), 0.0f, ground.zMin()});
    go.AddComponent<ks::TerrainCollider>().SetHeightField(std::move(field));
    return go;
}

}  // namespace kickstand

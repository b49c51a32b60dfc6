/*
 * Turns the sampled ground grid into two separate scene objects: drawn tiles with a look chosen by
 * height, and a collider. Both read the same LevelGround and set their origins from its xMin and
 * zMin, so they line up in the world although the drawn grid is coarser than the collider's.
 */
#include "scenes/level/level_ground_objects.h"

#include <string>

#include "engine/core/world.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/height_field.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "scenes/level/level_terrain.h"

namespace kickstand {

ks::GameObject& BuildLevelGroundMesh(ks::World& world, const LevelGround& ground) {
    // Counts samples, not cells, so one is taken off before the division and added back after.
    // With 513 grid samples and a step of 2 this gives 257, and the last index read is 256 * 2 =
    // 512, still inside the grid.
    const int nx = (ground.samplesX() - 1) / kDrawnSampleStep + 1;
    const int nz = (ground.samplesZ() - 1) / kDrawnSampleStep + 1;
    const float spacing = ground.spacing() * kDrawnSampleStep;
    const float sizeX = spacing * static_cast<float>(nx - 1), sizeZ = spacing * static_cast<float>(nz - 1);
    // The drawn field is centred on its object.
    ks::HeightField field(sizeX, sizeZ, nx, nz);
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix)
            field.Set(ix, iz, ground.At(ix * kDrawnSampleStep, iz * kDrawnSampleStep));

    // Three looks by height, tile by tile: sandy grass by the sea, meadow on the plateau, bare rock high up.
    const auto look = [](ks::Color tint, float gloss) {
        auto m = std::make_shared<ks::Material>("Lit");
        m->SetColor(tint);
        m->SetFloat("_Glossiness", gloss);
        m->SetMainTexture(ks::ProceduralTextures::Grass(256, 11));
        return m;
    };
    const auto coast = look(ks::Color(1.0f, 0.92f, 0.62f), 0.05f);
    const auto grass = look(ks::Color(0.82f, 0.86f, 0.72f), 0.04f);
    const auto rock = look(ks::Color(0.72f, 0.68f, 0.62f), 0.08f);
    ks::GameObject& root = world.CreateObject("LevelTerrain");
    const ks::Vector3 centre{ground.xMin() + sizeX * 0.5f, 0.0f, ground.zMin() + sizeZ * 0.5f};
    root.transform().SetPosition(centre);
    int n = 0;
    for (std::shared_ptr<ks::Mesh>& tile : ks::MeshBuilder::TerrainTiles(field, kCellsPerTile, 8.0f)) {
        ks::GameObject& go = world.CreateObject("Tile" + std::to_string(n++), &root.transform());
        go.transform().SetLocalPosition({});
        // The middle of the tile's bounding box, not an average of its samples: a tile spanning 0
        // to 20 m counts as 10 m and gets grass. It must be read before the mesh is moved into the
        // renderer below.
        const float height = tile->bounds().center.y;
        const auto& material = height < kCoastHeight ? coast : height > kRockHeight ? rock : grass;
        ks::MeshRenderer& r = go.AddComponent<ks::MeshRenderer>(std::move(tile), material);
        r.castShadows = false;
    }
    return root;
}

// Hands over the grid at full resolution, so physics can feel bumps that the drawn mesh skips.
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

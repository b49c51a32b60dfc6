#pragma once
// Draws tiled ground (terrain_tiles.h) at its object's position: each tile at a level of detail
// chosen by its distance from the eye, tiles out of view or beyond the draw distance left out.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/lod_choice.h"
#include "engine/render/material.h"
#include "engine/render/terrain_tiles.h"

namespace ks {

class TerrainRenderer final : public Component {
public:
    TerrainRenderer(TerrainTileSet tiles, std::shared_ptr<Material> material);
    std::string_view typeName() const override { return "TerrainRenderer"; }

    const TerrainTileSet& tiles() const { return tiles_; }
    const std::shared_ptr<Material>& material() const { return material_; }

    /// Distances (m) from the eye to a tile's box where each level hands over to the next coarser
    /// one; the graphics quality scales them. The default keeps a sample about 1/300 of its distance.
    std::vector<float> lodDistances;
    float lodHysteresis = 0.1f;
    bool receiveShadows = true;

    /// Chooses every tile's level for an eye in the object's space; `distanceScale` stretches the
    /// bands (quality). Allocates nothing.
    void SelectLevels(Vector3 localEye, float distanceScale = 1.0f);
    /// The level each tile was last given (-1 before the first selection).
    const std::vector<int>& levels() const { return levels_; }

private:
    TerrainTileSet tiles_;
    std::shared_ptr<Material> material_;
    std::vector<int> levels_;
    std::vector<float> scaled_;
};

/// Distance (m) from a point to the nearest point of a box (0 inside).
float DistanceToBox(const Bounds& box, Vector3 p);

}  // namespace ks

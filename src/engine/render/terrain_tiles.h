#pragma once
// Ground cut into square tiles, each stored at a few levels of detail (every level a quarter of the
// triangles of the one before), all in one mesh so that the visible tiles draw in one call. Each
// tile at each level hangs a skirt from its edges, so two neighbours drawn at different levels
// leave no crack between them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/render/height_field.h"
#include "engine/render/mesh.h"

namespace ks {

inline constexpr int kMaxTerrainLevels = 5;

struct TerrainTileSettings {
    /// Cells along a tile's side at the finest level; a multiple of 2^(levels - 1).
    int cellsPerTile = 64;
    /// Levels of detail, 1 to kMaxTerrainLevels.
    int levels = 4;
    /// Skirts under the tile edges (off only to show what they hide).
    bool skirts = true;
    /// Metres the ground texture spans once.
    float metresPerTextureTile = 7.0f;
    /// Places (field x, z and a radius, m) where the coarse levels must not rise above the detailed
    /// ground, because something is laid on it (a road): vertices there take the lowest detailed
    /// height around them. Empty: everywhere the exact samples.
    std::function<bool(float x, float z, float radius)> keepDown;
};

struct TerrainTile {
    /// Around every level and its skirts, in the field's space (m).
    Bounds bounds;
    struct Range {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    Range levels[kMaxTerrainLevels];
};

struct TerrainTileSet {
    std::shared_ptr<Mesh> mesh;
    std::vector<TerrainTile> tiles;
    int levels = 1;
    /// The finest level's sample spacing (m).
    float cellSize = 1.0f;
};

/// Tiles over the whole field, in the field's space (centred on the origin).
TerrainTileSet BuildTerrainTiles(const HeightField& field, const TerrainTileSettings& settings);

}  // namespace ks

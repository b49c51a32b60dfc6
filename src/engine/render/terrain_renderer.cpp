/*
 * Sets default switching distances for a tiled ground and picks each tile's level of detail from
 * the eye's distance to its box.
 */
#include "engine/render/terrain_renderer.h"

#include <algorithm>
#include <cmath>

namespace ks {

float DistanceToBox(const Bounds& box, Vector3 p) {
    const Vector3 lo = box.min(), hi = box.max();
    // Each axis gives its gap to the box, or 0 within it: gaps of 3, 0 and 4 make a distance of 5.
    const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
    const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TerrainRenderer::TerrainRenderer(TerrainTileSet tiles, std::shared_ptr<Material> material)
    : tiles_(std::move(tiles)), material_(std::move(material)), levels_(tiles_.tiles.size(), -1) {
    // Each level doubles the spacing, so it may be twice as far away for the same error on screen.
    float d = tiles_.cellSize * 36.0f;
    // One distance fewer than levels: 1 m cells and 4 levels give 36, 72 and 144.
    for (int i = 0; i + 1 < tiles_.levels; ++i, d *= 2.0f) lodDistances.push_back(d);
    tiles_.mesh->releaseAfterUpload = true;
}

void TerrainRenderer::SelectLevels(Vector3 localEye, float distanceScale) {
    // The public list may be edited, so entries beyond the levels the tiles have are ignored.
    const std::size_t bands =
        std::min<std::size_t>(lodDistances.size(), static_cast<std::size_t>(tiles_.levels - 1));
    scaled_.resize(bands);
    for (std::size_t i = 0; i < bands; ++i) scaled_[i] = lodDistances[i] * distanceScale;
    const LodBands lod{scaled_, lodHysteresis};
    for (std::size_t t = 0; t < tiles_.tiles.size(); ++t)
        levels_[t] = ChooseLod(DistanceToBox(tiles_.tiles[t].bounds, localEye), levels_[t], lod);
}

}  // namespace ks

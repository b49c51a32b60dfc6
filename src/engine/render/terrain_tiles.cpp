/*
 * Cuts a height field into tiles and builds each one at several levels of detail in a single mesh.
 * BuildTerrainTiles walks the tiles and calls Level for each step size, which appends a grid of
 * vertices, its triangles and, if wanted, skirts to buffers shared by all tiles. Each level is
 * remembered as a range of the index buffer, while the tile's bounds grow over its levels. The
 * buffers move into the mesh only after the last tile.
 */
#include "engine/render/terrain_tiles.h"

#include <algorithm>

namespace ks {

namespace {

// Refers to the caller's field and settings, so it must not outlive them. The indices count from
// the start of the shared vertex buffers, not from the tile.
struct TileBuilder {
    const HeightField& field;
    const TerrainTileSettings& settings;
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    // n samples enclose n - 1 cells: 5 samples across 8 m are 2 m apart.
    float CellX() const { return field.sizeX() / static_cast<float>(field.samplesX() - 1); }
    float CellZ() const { return field.sizeZ() / static_cast<float>(field.samplesZ() - 1); }

    /// The detailed surface's normal at a sample, from central differences.
    Vector3 NormalAt(int ix, int iz) const {
        const int nx = field.samplesX(), nz = field.samplesZ();
        // At the field's border the outer neighbour is clamped to the sample itself, and r - l
        // drops from 2 to 1, so the slope is still divided by the true distance.
        const int l = std::max(ix - 1, 0), r = std::min(ix + 1, nx - 1);
        const int d = std::max(iz - 1, 0), u = std::min(iz + 1, nz - 1);
        const float sx = (field.At(r, iz) - field.At(l, iz)) / (CellX() * static_cast<float>(r - l));
        const float sz = (field.At(ix, u) - field.At(ix, d)) / (CellZ() * static_cast<float>(u - d));
        return Vector3{-sx, 1.0f, -sz}.normalized();
    }

    float HeightAt(int ix, int iz, int step) const {
        // Step 1 is the detailed surface that the coarse ones are kept below, so it is never
        // lowered.
        if (step == 1 || !settings.keepDown) return field.At(ix, iz);
        const float x = field.SampleX(ix), z = field.SampleZ(iz);
        // The radius is one coarse cell in metres, by the longer side: step 4 with cells of 1 m by
        // 2 m asks about 8 m.
        if (!settings.keepDown(x, z, static_cast<float>(step) * std::max(CellX(), CellZ())))
            return field.At(ix, iz);
        // The lowest detailed sample of the coarse cells around: the coarse surface then stays below
        // the detailed one everywhere inside them.
        float h = field.At(ix, iz);
        for (int j = std::max(iz - step, 0); j <= std::min(iz + step, field.samplesZ() - 1); ++j)
            for (int i = std::max(ix - step, 0); i <= std::min(ix + step, field.samplesX() - 1); ++i)
                h = std::min(h, field.At(i, j));
        return h;
    }

    /// Half a metre below the lowest detailed sample in a block of samples (clamped to the field).
    float Floor(int ixA, int ixB, int izA, int izB) const {
        float h = 1e30f;
        for (int j = std::max(izA, 0); j <= std::min(izB, field.samplesZ() - 1); ++j)
            for (int i = std::max(ixA, 0); i <= std::min(ixB, field.samplesX() - 1); ++i)
                h = std::min(h, field.At(i, j));
        return h - 0.5f;
    }

    uint32_t Add(Vector3 p, Vector3 n) {
        // The three arrays grow together, so one index serves them all. Texture coordinates come
        // from the field position, which lets the pattern run on across tiles: at 7 m per repeat,
        // x = 14 gives u = 2.
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back({p.x / settings.metresPerTextureTile, p.z / settings.metresPerTextureTile});
        return static_cast<uint32_t>(positions.size() - 1);
    }

    /// A triangle whose front faces `facing` (clockwise seen from there).
    void Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 facing) {
        const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Only the sign matters, so callers may list the corners in either order.
        if (Vector3::Dot(n, facing) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    /// Sample indices from first to last in steps, the last one always included.
    static std::vector<int> Samples(int first, int last, int step) {
        std::vector<int> s;
        // Stopping short of last avoids pushing it twice: 0 to 8 by 4 gives 0, 4, 8, while 0 to 10
        // by 4 gives 0, 4, 8, 10 with a shorter final cell.
        for (int i = first; i < last; i += step) s.push_back(i);
        s.push_back(last);
        return s;
    }

    // Appends one level of one tile and returns its index range. The caller passes the same bounds
    // and first for all levels of a tile, so the box ends up around them all.
    TerrainTile::Range Level(int ix0, int iz0, int ix1, int iz1, int step, Bounds& bounds, bool& first) {
        const TerrainTile::Range range{static_cast<uint32_t>(indices.size()), 0};
        const std::vector<int> xs = Samples(ix0, ix1, step), zs = Samples(iz0, iz1, step);
        const auto cols = static_cast<uint32_t>(xs.size()), rows = static_cast<uint32_t>(zs.size());
        const auto base = static_cast<uint32_t>(positions.size());
        for (int iz : zs)
            for (int ix : xs) {
                const Vector3 p{field.SampleX(ix), HeightAt(ix, iz, step), field.SampleZ(iz)};
                // The normal comes from the detailed samples at every level, so shading at a
                // shared sample does not change with the level.
                Add(p, NormalAt(ix, iz));
                // The box starts at the tile's first vertex rather than at its default value;
                // later vertices and levels only enlarge it.
                if (first) {
                    bounds = Bounds(p, Vector3::zero());
                    first = false;
                }
                bounds.Encapsulate(p);
            }
        const Vector3 up = Vector3::up();
        for (uint32_t r = 0; r + 1 < rows; ++r)
            for (uint32_t c = 0; c + 1 < cols; ++c) {
                // Vertices lie row by row: with base 100 and 5 columns, row 1, column 2 is 107,
                // and the cell's other corners are 108, 112 and 113.
                const uint32_t i = base + r * cols + c;
                Triangle(i, i + cols, i + cols + 1, up);
                Triangle(i, i + cols + 1, i + 1, up);
            }
        if (!settings.skirts)
            return {range.firstIndex, static_cast<uint32_t>(indices.size()) - range.firstIndex};
        // Skirts hang from every edge down below whatever any level of either neighbour could put
        // there, so the gap between two levels' edges is always closed.
        auto skirt = [&](uint32_t from, uint32_t count, uint32_t stride, Vector3 outward, float floor) {
            // Walks count edge vertices, stride apart: 1 along a row, cols along a column. The top
            // vertices are shared with the surface.
            uint32_t prevTop = 0, prevBottom = 0;
            for (uint32_t k = 0; k < count; ++k) {
                const uint32_t top = from + k * stride;
                // A copy, not a reference, because Add may reallocate positions.
                const Vector3 p = positions[top];
                // The bottom vertex takes the normal of the top one, so the skirt is lit like the
                // ground above it.
                const uint32_t bottom = Add({p.x, floor, p.z}, normals[top]);
                bounds.Encapsulate(positions[bottom]);
                // The first vertex has no predecessor, so count vertices make count - 1 quads.
                if (k > 0) {
                    Triangle(prevTop, top, bottom, outward);
                    Triangle(prevTop, bottom, prevBottom, outward);
                }
                prevTop = top;
                prevBottom = bottom;
            }
        };
        // The coarsest level's step in samples: 4 levels give 8. Floor looks this far across each
        // edge, into the neighbouring tile too.
        const int band = 1 << (settings.levels - 1);
        skirt(base, cols, 1, Vector3::back(), Floor(ix0, ix1, iz0 - band, iz0 + band));
        skirt(base + (rows - 1) * cols, cols, 1, Vector3::forward(), Floor(ix0, ix1, iz1 - band, iz1 + band));
        skirt(base, rows, cols, Vector3::left(), Floor(ix0 - band, ix0 + band, iz0, iz1));
        skirt(base + cols - 1, rows, cols, Vector3::right(), Floor(ix1 - band, ix1 + band, iz0, iz1));
        return {range.firstIndex, static_cast<uint32_t>(indices.size()) - range.firstIndex};
    }
};

}  // namespace

TerrainTileSet BuildTerrainTiles(const HeightField& field, const TerrainTileSettings& settings) {
    TerrainTileSet set;
    // Also keeps the level loop inside the fixed array in TerrainTile.
    set.levels = std::clamp(settings.levels, 1, kMaxTerrainLevels);
    // Without two samples each way there is no cell; the set comes back with no tiles and a null
    // mesh.
    if (field.samplesX() < 2 || field.samplesZ() < 2) return set;
    TileBuilder b{field, settings, {}, {}, {}, {}};
    set.cellSize = std::max(b.CellX(), b.CellZ());
    const int cells = std::max(settings.cellsPerTile, 1);
    const int lastX = field.samplesX() - 1, lastZ = field.samplesZ() - 1;
    for (int iz0 = 0; iz0 < lastZ; iz0 += cells)
        for (int ix0 = 0; ix0 < lastX; ix0 += cells) {
            // The last tile may be smaller: 100 cells at 64 per tile give 0 to 64 and 64 to 100.
            // Neighbours share the border samples but have their own vertices.
            const int ix1 = std::min(ix0 + cells, lastX), iz1 = std::min(iz0 + cells, lastZ);
            TerrainTile tile;
            bool first = true;
            for (int level = 0; level < set.levels; ++level)
                tile.levels[level] = b.Level(ix0, iz0, ix1, iz1, 1 << level, tile.bounds, first);
            set.tiles.push_back(tile);
        }
    set.mesh = std::make_shared<Mesh>("TerrainTiles");
    // Moving empties the builder, so nothing may be added after this.
    set.mesh->SetVertices(std::move(b.positions));
    set.mesh->SetNormals(std::move(b.normals));
    set.mesh->SetUV(std::move(b.uvs));
    set.mesh->SetTriangles(std::move(b.indices));
    return set;
}

}  // namespace ks

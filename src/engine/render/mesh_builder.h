#pragma once
// Procedural meshes: the shapes the game is made of. Every builder returns outward normals and
// front faces wound clockwise (the left-handed convention), centred on the origin unless stated.

#include <memory>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/render/height_field.h"
#include "engine/render/mesh.h"
#include "engine/render/spline.h"

namespace ks::MeshBuilder {

/// A box of this size (m), flat faces, each face's UVs 0..1.
std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
/// A cylinder along y, centred, with capped ends.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
/// A capsule along y: total height includes both hemispheres (height >= 2 * radius).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int rings = 8);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// A ring around the y axis: the tube of minorRadius follows a circle of majorRadius (a tyre;
/// turn it so that y is the axle).
std::shared_ptr<Mesh> Torus(float majorRadius = 0.35f, float minorRadius = 0.1f, int majorSegments = 32,
                            int minorSegments = 12);
/// A flat square on the xz plane facing up.
std::shared_ptr<Mesh> Plane(Vector2 size = {10, 10}, int cells = 1);

/// A cross-section swept along a spline: points in (across, up) metres, listed so that the
/// surface's outside lies to the left of the direction of travel (left to right across the top of
/// a road faces up). Each profile segment is shaded flat.
struct RibbonSettings {
    std::vector<Vector2> profile{{-3.0f, 0.0f}, {3.0f, 0.0f}};
    /// Distance between cross-sections (m).
    float spacing = 1.0f;
    /// Metres of travel per repeat of the texture along the ribbon.
    float metresPerTile = 6.0f;
    /// Lifted above the spline (m), e.g. to lie just above terrain.
    float lift = 0.0f;
    /// Keeps cross-sections upright (roads) instead of tilting them with the slope's pitch.
    bool keepUpright = true;
};
std::shared_ptr<Mesh> Ribbon(const Spline& spline, const RibbonSettings& settings = {});
/// A flat road of this width (m).
std::shared_ptr<Mesh> Road(const Spline& spline, float width, float spacing = 1.0f,
                           float metresPerTile = 6.0f);

/// The ground: one vertex per height sample, smooth normals, UVs of one tile per metresPerTile.
std::shared_ptr<Mesh> Terrain(const HeightField& field, float metresPerTile = 4.0f);
/// The same ground cut into square tiles of cellsPerTile cells (the last row and column may be
/// smaller), so that the renderer can skip the tiles out of view.
std::vector<std::shared_ptr<Mesh>> TerrainTiles(const HeightField& field, int cellsPerTile,
                                                float metresPerTile = 4.0f);

/// Turns every triangle whose winding disagrees with its vertex normals (builders use it so
/// that winding follows the normals they computed).
void FixWinding(Mesh& mesh);

}  // namespace ks::MeshBuilder

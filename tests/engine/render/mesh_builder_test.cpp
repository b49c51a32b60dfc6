// Procedural meshes: valid indices, normals pointing outwards, winding that agrees with the
// normals, and ribbons that follow their spline.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/mesh_builder.h"

namespace ks {
namespace {

/// For a vertex, the point of the shape's core it should face away from.
using Core = std::function<Vector3(Vector3)>;

// The core function maps a vertex to a point inside the shape, and outwards means away from that
// point. This lets one check serve shapes that have no single useful centre, such as the torus.
// The fatal checks leave this helper only; the calling test carries on.
void ExpectOutwardAndConsistent(const Mesh& m, const Core& core) {
    ASSERT_TRUE(m.IsValid());
    ASSERT_GT(m.triangleCount(), 0);
    ASSERT_EQ(m.normals().size(), m.vertices().size());
    // Faults are counted and reported once at the end, so a mesh turned inside out gives one total
    // instead of a failure for each vertex.
    int inward = 0, badWinding = 0;
    for (std::size_t i = 0; i < m.vertices().size(); ++i) {
        const Vector3 away = m.vertices()[i] - core(m.vertices()[i]);
        // A vertex lying on its core point has no outward direction, so it is passed over.
        if (away.sqrMagnitude() > 1e-8f && Vector3::Dot(m.normals()[i], away) <= 0.0f) ++inward;
        EXPECT_NEAR(m.normals()[i].magnitude(), 1.0f, 1e-3f);
    }
    const auto& t = m.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = m.vertices()[t[i]], b = m.vertices()[t[i + 1]], c = m.vertices()[t[i + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        if (face.sqrMagnitude() < 1e-12f) continue;  // degenerate at the poles
        // Clockwise seen from the front: the face normal points the way the surface faces.
        if (Vector3::Dot(face, a - core(a)) <= 0.0f) ++badWinding;
    }
    EXPECT_EQ(inward, 0) << "normals pointing inwards";
    EXPECT_EQ(badWinding, 0) << "triangles wound against the outside";
}

TEST(MeshBuilder, ClosedShapesFaceOutwards) {
    const Core centre = [](Vector3) { return Vector3{}; };
    struct Case {
        const char* why;
        std::shared_ptr<Mesh> mesh;
        Core core;
        Vector3 size;
    } cases[] = {
        {"box", MeshBuilder::Box({2, 1, 3}), centre, {2, 1, 3}},
        {"sphere", MeshBuilder::Sphere(0.5f, 16, 10), centre, {1, 1, 1}},
        // Away from a point half-way up the axis: outwards on the side and on both caps.
        {"cylinder",
         MeshBuilder::Cylinder(0.5f, 2.0f, 12),
         [](Vector3 p) {
             // Halving the height makes the offset lean both outwards and up. At (0.5, 1, 0) the
             // offset is (0.5, 0.5, 0), which agrees with the side normal and the cap normal. With
             // the full height the offset would lie flat in the cap, and its normals would fail.
             return Vector3{0, p.y * 0.5f, 0};
         },
         {1, 2, 1}},
        {"capsule",
         MeshBuilder::Capsule(0.5f, 3.0f, 12, 6),
         [](Vector3 p) {
             // A capsule 3 high with radius 0.5 has its straight part from y = -1 to 1. Clamping
             // gives the nearest point of that axis, which on the round ends is the centre of the
             // half sphere.
             return Vector3{0, Mathf::Clamp(p.y, -1.0f, 1.0f), 0};
         },
         {1, 3, 1}},
        {"torus",
         MeshBuilder::Torus(1.0f, 0.25f, 24, 12),
         [](Vector3 p) {
             // The nearest point on the ring of radius 1 through the middle of the tube. The
             // overall width is 2 * (1 + 0.25) = 2.5.
             return Vector3{p.x, 0, p.z}.normalized();
         },
         {2.5f, 0.5f, 2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ExpectOutwardAndConsistent(*c.mesh, c.core);
        // The segment counts around the axis are multiples of four, which lets vertices land on
        // the extremes of both x and z. A count such as 10 could measure narrower than the true
        // diameter along one of them.
        const Vector3 size = c.mesh->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    }
}

TEST(MeshBuilder, RecalculatedNormalsMatchTheBuilders) {
    auto sphere = MeshBuilder::Sphere(1.0f, 24, 16);
    // A copy, not a reference: RecalculateNormals overwrites the mesh's normals, and a reference
    // would end up compared with itself.
    const std::vector<Vector3> built = sphere->normals();
    sphere->RecalculateNormals();
    float worst = 0.0f;
    for (std::size_t i = 0; i < built.size(); ++i)
        if (Mathf::Abs(sphere->vertices()[i].y) < 0.95f)  // pole vertices are fans of slivers
            worst = Mathf::Max(worst, Vector3::Angle(built[i], sphere->normals()[i]));
    // Opposite winding would flip the recalculated normals and give angles near 180 degrees; ten
    // leaves room for the averaging over flat facets.
    EXPECT_LT(worst, 10.0f) << "the winding is the one RecalculateNormals expects";
}

TEST(MeshBuilder, RibbonFollowsItsSpline) {
    const Spline spline({{0, 0, 0}, {10, 0, 10}, {20, 2, 10}, {30, 2, 0}});
    auto road = MeshBuilder::Road(spline, 6.0f, 0.5f);
    ASSERT_TRUE(road->IsValid());
    const auto& v = road->vertices();
    // The loop below reads i and i + 1 together, so an odd count would run past the end.
    ASSERT_EQ(v.size() % 2, 0u);
    // Vertices come in left/right pairs: each pair's middle lies on the curve, 6 m apart, facing up.
    for (std::size_t i = 0; i < v.size(); i += 2) {
        const Vector3 mid = (v[i] + v[i + 1]) * 0.5f;
        // The nearest point is looked up on the ground plane, but the distance check is in three
        // dimensions, so a ribbon at the wrong height fails too.
        const SplineSample near = spline.NearestOnGround(mid);
        EXPECT_NEAR(Vector3::Distance(mid, near.position), 0.0f, 0.05f) << "pair " << i / 2;
        EXPECT_NEAR(Vector3::Distance(v[i], v[i + 1]), 6.0f, 1e-3f);
        EXPECT_GT(road->normals()[i].y, 0.99f);
    }
    // It runs the whole length: the ends sit on the first and last control points.
    EXPECT_NEAR(Vector3::Distance((v[0] + v[1]) * 0.5f, {0, 0, 0}), 0.0f, 1e-3f);
    // The last two vertices are the final left and right pair.
    EXPECT_NEAR(Vector3::Distance((v[v.size() - 2] + v.back()) * 0.5f, {30, 2, 0}), 0.0f, 1e-3f);
    // The top faces up: winding agrees with the normal.
    const auto& t = road->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3)
        EXPECT_GT(Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y, 0.0f);
}

TEST(MeshBuilder, SplineSamplesAreEvenlySpacedAndPassThroughControlPoints) {
    const Spline s({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}}, false);
    // The parameter counts control points, so 1.0 is the second one.
    EXPECT_NEAR(Vector3::Distance(s.Evaluate(1.0f), {5, 0, 0}), 0.0f, 1e-5f);
    const auto samples = s.SampleByDistance(0.5f);
    // Gaps are compared with the first gap, not with the 0.5 asked for, so the step may be
    // adjusted to make the last sample fall on the end of the curve. At i = 1 this also requires
    // the first sample to be at distance 0.
    for (std::size_t i = 1; i < samples.size(); ++i)
        EXPECT_NEAR(samples[i].distance - samples[i - 1].distance, samples[1].distance, 1e-3f);
    EXPECT_NEAR(samples.back().distance, s.length(), 1e-4f);
}

TEST(MeshBuilder, TerrainFollowsItsHeightsWithUpwardNormals) {
    // 41 by 21 samples over 40 by 20 metres give 800 cells of one metre, with two triangles each.
    const HeightField f =
        HeightField::FromFunction(40, 20, 41, 21, [](float x, float z) { return 0.1f * x + 0.05f * z; });
    auto terrain = MeshBuilder::Terrain(f);
    ASSERT_TRUE(terrain->IsValid());
    EXPECT_EQ(terrain->triangleCount(), 2 * 40 * 20);
    // A plane y = ax + bz has the normal (-a, 1, -b), the same at every vertex.
    const Vector3 slopeNormal = Vector3{-0.1f, 1.0f, -0.05f}.normalized();
    for (std::size_t i = 0; i < terrain->vertices().size(); ++i) {
        const Vector3 p = terrain->vertices()[i];
        EXPECT_NEAR(p.y, 0.1f * p.x + 0.05f * p.z, 1e-4f);
        EXPECT_NEAR(Vector3::Angle(terrain->normals()[i], slopeNormal), 0.0f, 0.1f);
    }
    // Falls between samples; interpolating a plane gives its exact height, here 0.22.
    EXPECT_NEAR(f.HeightAt(3.3f, -2.2f), 0.33f - 0.11f, 1e-4f);
    // The field is centred on the origin, so x stops at 20 and the height is 0.1 * 20 = 2.
    EXPECT_NEAR(f.HeightAt(500.0f, 0.0f), 2.0f, 1e-4f) << "clamped at the edge";
}

TEST(MeshBuilder, TerrainTilesCoverTheGroundWithoutSeams) {
    // Curved ground on purpose: on a plane all normals are equal, and a tile that worked out its
    // edge normals from its own cells alone would go unnoticed.
    const HeightField f = HeightField::FromFunction(
        50, 30, 26, 16, [](float x, float z) { return std::sin(x * 0.3f) * 2.0f + std::cos(z * 0.2f); });
    const auto whole = MeshBuilder::Terrain(f);
    const auto tiles = MeshBuilder::TerrainTiles(f, 10);  // 25 x 15 cells: 3 x 2 tiles, ragged edges
    ASSERT_EQ(tiles.size(), 6u);
    int triangles = 0;
    for (const auto& t : tiles) {
        ASSERT_TRUE(t->IsValid());
        triangles += t->triangleCount();
    }
    EXPECT_EQ(triangles, whole->triangleCount()) << "every cell once";
    // Every tile vertex is the whole ground's vertex at that spot, normal included: no cracks or
    // shading seams where tiles meet.
    for (const auto& t : tiles)
        for (std::size_t i = 0; i < t->vertices().size(); ++i) {
            const Vector3 p = t->vertices()[i];
            // Finds the vertex by position, because a tile numbers its vertices differently from
            // the whole ground.
            const auto match = std::find(whole->vertices().begin(), whole->vertices().end(), p);
            ASSERT_NE(match, whole->vertices().end());
            const auto j = static_cast<std::size_t>(match - whole->vertices().begin());
            EXPECT_EQ(t->normals()[i], whole->normals()[j]);
        }
}

TEST(MeshBuilder, AppendMovesGeometryAndKeepsIndicesValid) {
    Mesh combined;
    // The unpainted box goes in first, so the painted one that follows forces colours to be filled
    // in for vertices already there.
    combined.Append(*MeshBuilder::Box());
    auto box = MeshBuilder::Box();
    box->Paint(Color::red());
    combined.Append(*box, Matrix4x4::Translate({10, 0, 0}));
    EXPECT_TRUE(combined.IsValid());
    EXPECT_EQ(combined.triangleCount(), 24);
    // The second box is one unit wide and centred on x = 10, so it ends at 10.5, while the first
    // stays at the origin.
    EXPECT_NEAR(combined.bounds().max().x, 10.5f, 1e-5f);
    EXPECT_EQ(combined.colors().front(), Color::white()) << "the first box had no colours: filled with white";
    EXPECT_EQ(combined.colors().back(), Color::red());
}

TEST(MeshBuilder, APaintedMeshAppendedToAnEmptyOneKeepsItsColours) {
    Mesh combined;
    auto yellow = MeshBuilder::Box();
    yellow->Paint(Color::yellow());
    // The target has no vertices and no colours yet, which must not be taken for an unpainted
    // mesh, or the yellow would be lost.
    combined.Append(*yellow);
    auto black = MeshBuilder::Box();
    black->Paint(Color::black());
    combined.Append(*black, Matrix4x4::Translate({2, 0, 0}));
    // Colours go with vertices by index, so there must be exactly one for each after both appends.
    ASSERT_EQ(combined.colors().size(), combined.vertices().size());
    EXPECT_EQ(combined.colors().front(), Color::yellow());
    EXPECT_EQ(combined.colors().back(), Color::black());
}

}  // namespace
}  // namespace ks

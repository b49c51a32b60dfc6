/*
 * Builds basic solids, ribbons along a spline and terrain as meshes. A builder collects vertices
 * and triangles in a local Geometry, often through a grid evaluated from a surface function, and
 * Finish moves them into a mesh. Builders need not watch the order of triangle corners: they
 * supply normals that face the right way, and the winding is then turned to agree with them.
 * Segment, ring and cell counts are raised to a usable minimum first. Road is a ribbon with a
 * two-point profile, and Terrain and TerrainTiles share one patch routine.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <functional>

namespace ks::MeshBuilder {

namespace {

/// Accumulates vertices and triangles before they become a mesh.
struct Geometry {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> triangles;

    // Returns the new vertex's index, for use in Quad or a triangle fan.
    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    /// a, b, c, d go round the quad; winding is fixed from the normals afterwards.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Two triangles sharing the diagonal from a to c.
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }

    // Moves the arrays out, so a Geometry is finished once. Positions, normals and triangles must
    // all be in the mesh before FixWinding compares them.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(triangles));
        FixWinding(*mesh);
        return mesh;
    }
};

struct SurfacePoint {
    Vector3 position;
    Vector3 normal;
};

/// A (columns + 1) x (rows + 1) grid of vertices from a surface function of u, v in [0, 1].
void Grid(Geometry& g, int columns, int rows, const std::function<SurfacePoint(float u, float v)>& f) {
    // The geometry may already hold other parts, so indices start after them. Columns and rows
    // must be at least 1, as u and v divide by them.
    const auto base = static_cast<uint32_t>(g.positions.size());
    // Both ends are included: on a closed surface the first and last columns share positions but
    // keep u = 0 and u = 1, so the texture does not run backwards across the seam.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(columns);
            const float v = static_cast<float>(r) / static_cast<float>(rows);
            const SurfacePoint s = f(u, v);
            g.Add(s.position, s.normal, {u, v});
        }
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Vertices lie row by row. With 4 columns the stride is 5, so cell (row 1, column 2)
            // starts at base + 7 and its neighbour in the next row is base + 12.
            const uint32_t i = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            g.Quad(i, i + stride, i + stride + 1, i + 1);
        }
}

/// A flat disc facing `normal` at height y, made of a fan.
void Disc(Geometry& g, float radius, float y, Vector3 normal, int segments) {
    const uint32_t centre = g.Add({0, y, 0}, normal, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(g.positions.size());
    // The rim's first point is repeated at the end, so the last triangle can use i + 1 without
    // wrapping round.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        g.Add({radius * Mathf::Sin(a), y, radius * Mathf::Cos(a)}, normal,
              {0.5f + 0.5f * Mathf::Sin(a), 0.5f + 0.5f * Mathf::Cos(a)});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t i = first + static_cast<uint32_t>(s);
        // This order faces up; for a disc facing down FixWinding swaps it.
        g.triangles.insert(g.triangles.end(), {centre, i, i + 1});
    }
}

// Angle 0 points along +z and a quarter turn along +x, the same start as the disc's rim, so a
// cylinder's side and caps line up.
Vector3 Ring(float angle, float radius, float y) {
    return {radius * Mathf::Sin(angle), y, radius * Mathf::Cos(angle)};
}

}  // namespace

void FixWinding(Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    // Without one normal per vertex there is nothing to compare the faces with, so the mesh is
    // left as it is.
    if (n.size() != v.size()) return;
    // Works on a copy because the mesh only lends its indices as const; SetTriangles, and with it
    // a new version, follows only if something was swapped.
    std::vector<uint32_t> t = mesh.triangles();
    bool changed = false;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const Vector3 normal = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        // A negative dot product means the face points away from its summed vertex normals;
        // swapping two corners reverses it. Triangles without area give 0 and stay.
        if (Vector3::Dot(face, normal) < 0.0f) {
            std::swap(t[i + 1], t[i + 2]);
            changed = true;
        }
    }
    if (changed) mesh.SetTriangles(std::move(t));
}

std::shared_ptr<Mesh> Box(Vector3 size) {
    Geometry g;
    const Vector3 h = size * 0.5f;
    const Vector3 axes[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                             Vector3::down(),  Vector3::forward(), Vector3::back()};
    // Each face gets four vertices of its own, so normals stay flat and edges hard. For size (2,
    // 4, 6) the right face is centred at x = 1 and reaches 2 up and down and 3 along z.
    for (const Vector3& n : axes) {
        // v is the face's up, u its right seen from outside (u = n x v).
        const Vector3 v = Mathf::Abs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
        const Vector3 u = Vector3::Cross(n, v);
        const Vector3 c = Vector3::Scale(n, h);
        const Vector3 ru = Vector3::Scale(u, h), rv = Vector3::Scale(v, h);
        const uint32_t a = g.Add(c - ru - rv, n, {0, 0});
        const uint32_t b = g.Add(c - ru + rv, n, {0, 1});
        const uint32_t cc = g.Add(c + ru + rv, n, {1, 1});
        const uint32_t d = g.Add(c + ru - rv, n, {1, 0});
        g.Quad(a, b, cc, d);
    }
    return g.Finish("Box");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Geometry g;
    const float h = height * 0.5f;
    // The side runs from -h at v = 0 to +h at v = 1 with level normals. The caps add their own rim
    // vertices, which keeps the edge sharp.
    Grid(g, segments, 1, [&](float u, float v) {
        const float a = u * 2.0f * Mathf::PI;
        return SurfacePoint{Ring(a, radius, -h + v * height), Ring(a, 1.0f, 0.0f)};
    });
    Disc(g, radius, h, Vector3::up(), segments);
    Disc(g, radius, -h, Vector3::down(), segments);
    return g.Finish("Cylinder");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Geometry g;
    Grid(g, segments, rings, [&](float u, float v) {
        // Latitude runs from -90 degrees at v = 0 to +90 at v = 1. Each pole is a whole row of
        // vertices at practically one point, each with its own u.
        const float lat = (v - 0.5f) * Mathf::PI;
        const float a = u * 2.0f * Mathf::PI;
        const Vector3 n{Mathf::Cos(lat) * Mathf::Sin(a), Mathf::Sin(lat), Mathf::Cos(lat) * Mathf::Cos(a)};
        return SurfacePoint{n * radius, n};
    });
    return g.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height under twice
    // the radius gives 0, which leaves a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    Geometry g;
    // Rows 0..rings: the lower hemisphere; rows rings+1..2*rings+1: the upper one. The band between
    // the two equators is the cylinder.
    const int rows = 2 * rings + 1;
    Grid(g, segments, rows, [&](float u, float v) {
        // Recovers the row number from v; rounding is needed because the float product can land
        // just below the whole number.
        const int row = static_cast<int>(Mathf::Round(v * static_cast<float>(rows)));
        const bool upper = row > rings;
        // With 2 rings there are rows 0 to 5 and k runs 0, 1, 2, 2, 3, 4: rows 2 and 3 share
        // latitude 0 but are shifted down and up by half.
        const int k = upper ? row - 1 : row;  // 0..2*rings, the equator appears twice
        const float lat = (static_cast<float>(k) / static_cast<float>(2 * rings) - 0.5f) * Mathf::PI;
        const float a = u * 2.0f * Mathf::PI;
        const Vector3 n{Mathf::Cos(lat) * Mathf::Sin(a), Mathf::Sin(lat), Mathf::Cos(lat) * Mathf::Cos(a)};
        return SurfacePoint{n * radius + Vector3{0, upper ? half : -half, 0}, n};
    });
    return g.Finish("Capsule");
}

std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    Geometry g;
    Grid(g, majorSegments, minorSegments, [&](float u, float v) {
        const float a = u * 2.0f * Mathf::PI;
        const float b = v * 2.0f * Mathf::PI;
        const Vector3 out = Ring(a, 1.0f, 0.0f);
        // The tube's circle lies in the plane of out and up: b = 0 is the outer rim, a quarter
        // turn the top.
        const Vector3 n = out * Mathf::Cos(b) + Vector3::up() * Mathf::Sin(b);
        return SurfacePoint{out * majorRadius + n * minorRadius, n};
    });
    return g.Finish("Torus");
}

std::shared_ptr<Mesh> Plane(Vector2 size, int cells) {
    cells = std::max(cells, 1);
    Geometry g;
    Grid(g, cells, cells, [&](float u, float v) {
        // The size's y runs along world z.
        return SurfacePoint{{(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, Vector3::up()};
    });
    return g.Finish("Plane");
}

std::shared_ptr<Mesh> Ribbon(const Spline& spline, const RibbonSettings& s) {
    Geometry g;
    const std::vector<SplineSample> samples = spline.SampleByDistance(s.spacing);
    // Too few samples or profile points yield an empty mesh, not a null pointer.
    if (samples.size() < 2 || s.profile.size() < 2) return g.Finish("Ribbon");
    float profileLength = 0.0f;
    for (std::size_t p = 1; p < s.profile.size(); ++p)
        profileLength += Vector2::Distance(s.profile[p - 1], s.profile[p]);

    // One strip per profile segment, so each segment keeps its own flat normal.
    float across = 0.0f;
    for (std::size_t p = 1; p < s.profile.size(); ++p) {
        const Vector2 a = s.profile[p - 1], b = s.profile[p];
        const Vector2 d = (b - a).normalized();
        // A profile drawn from left to right, d = (1, 0), gives (0, 1), so the strip faces up;
        // drawn the other way it faces down.
        const Vector2 n2{-d.y, d.x};  // left of travel across the profile
        // The texture's u follows length along the profile: segments of 1 m and 3 m take 0 to 0.25
        // and 0.25 to 1.
        const float u0 = across / profileLength;
        across += Vector2::Distance(a, b);
        const float u1 = across / profileLength;
        const auto base = static_cast<uint32_t>(g.positions.size());
        for (const SplineSample& sample : samples) {
            Vector3 forward = sample.tangent;
            // Dropping the slope from the direction keeps the cross-section vertical on hills;
            // otherwise it tilts with the spline.
            if (s.keepUpright) forward = Vector3{forward.x, 0.0f, forward.z}.normalized();
            // The cross products below need a direction, so a forward of almost no length is
            // replaced.
            if (forward.sqrMagnitude() < 1e-6f) forward = Vector3::forward();
            const Vector3 right = Vector3::Cross(Vector3::up(), forward).normalized();
            const Vector3 up = Vector3::Cross(forward, right);
            const Vector3 origin = sample.position + Vector3::up() * s.lift;
            const Vector3 normal = (right * n2.x + up * n2.y).normalized();
            // Counts texture repeats along the spline: 10 m at 4 m per tile is 2.5.
            const float v = sample.distance / s.metresPerTile;
            g.Add(origin + right * a.x + up * a.y, normal, {u0, v});
            g.Add(origin + right * b.x + up * b.y, normal, {u1, v});
        }
        for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
            // Each sample added two vertices, the a side and then the b side, so the next sample's
            // pair is k + 2 and k + 3.
            const uint32_t k = base + static_cast<uint32_t>(2 * i);
            g.Quad(k, k + 2, k + 3, k + 1);
        }
    }
    return g.Finish("Ribbon");
}

std::shared_ptr<Mesh> Road(const Spline& spline, float width, float spacing, float metresPerTile) {
    RibbonSettings s;
    // Left to right, so that the surface faces up.
    s.profile = {{-width * 0.5f, 0.0f}, {width * 0.5f, 0.0f}};
    s.spacing = spacing;
    s.metresPerTile = metresPerTile;
    auto mesh = Ribbon(spline, s);
    mesh->SetName("Road");
    return mesh;
}

namespace {
/// The samples ix0..ix1, iz0..iz1 (inclusive) of the field as one mesh. Normals come from the
/// whole field, so neighbouring patches meet without a seam in the shading.
std::shared_ptr<Mesh> TerrainPatch(const HeightField& field, int ix0, int iz0, int ix1, int iz1,
                                   float metresPerTile) {
    Geometry g;
    const int nx = field.samplesX(), nz = field.samplesZ();
    // The spacing needs at least two samples along each axis.
    const float dx = field.sizeX() / static_cast<float>(nx - 1);
    const float dz = field.sizeZ() / static_cast<float>(nz - 1);
    for (int iz = iz0; iz <= iz1; ++iz)
        for (int ix = ix0; ix <= ix1; ++ix) {
            const float x = field.SampleX(ix), z = field.SampleZ(iz);
            // Central differences give the slope; the normal is (-dh/dx, 1, -dh/dz) normalised.
            const float hl = field.At(std::max(ix - 1, 0), iz), hr = field.At(std::min(ix + 1, nx - 1), iz);
            const float hd = field.At(ix, std::max(iz - 1, 0)), hu = field.At(ix, std::min(iz + 1, nz - 1));
            // Divides by the span really used: two cells inside the field, one at its border,
            // where the missing neighbour is clamped to the sample itself. Heights 1 and 3 around
            // a sample with 2 m cells give 2 / 4 = 0.5.
            const float sx =
                (hr - hl) / (dx * static_cast<float>(std::min(ix + 1, nx - 1) - std::max(ix - 1, 0)));
            const float sz =
                (hu - hd) / (dz * static_cast<float>(std::min(iz + 1, nz - 1) - std::max(iz - 1, 0)));
            // Texture coordinates come from the world position, so the pattern runs on across
            // neighbouring patches.
            g.Add({x, field.At(ix, iz), z}, Vector3{-sx, 1.0f, -sz}.normalized(),
                  {x / metresPerTile, z / metresPerTile});
        }
    // Indices are local to the patch, so the stride is its own width and not the field's.
    const auto stride = static_cast<uint32_t>(ix1 - ix0 + 1);
    for (int iz = 0; iz < iz1 - iz0; ++iz)
        for (int ix = 0; ix < ix1 - ix0; ++ix) {
            const uint32_t i = static_cast<uint32_t>(iz) * stride + static_cast<uint32_t>(ix);
            g.Quad(i, i + stride, i + stride + 1, i + 1);
        }
    return g.Finish("Terrain");
}
}  // namespace

std::shared_ptr<Mesh> Terrain(const HeightField& field, float metresPerTile) {
    return TerrainPatch(field, 0, 0, field.samplesX() - 1, field.samplesZ() - 1, metresPerTile);
}

std::vector<std::shared_ptr<Mesh>> TerrainTiles(const HeightField& field, int cellsPerTile,
                                                float metresPerTile) {
    std::vector<std::shared_ptr<Mesh>> tiles;
    // Counts cells, one fewer than samples. With 10 cells and a step of 4, tiles cover samples 0
    // to 4, 4 to 8 and 8 to 10: neighbours repeat the shared border, and the last tile is cut
    // short.
    const int cx = field.samplesX() - 1, cz = field.samplesZ() - 1;
    const int step = std::max(cellsPerTile, 1);
    for (int z = 0; z < cz; z += step)
        for (int x = 0; x < cx; x += step)
            tiles.push_back(
                TerrainPatch(field, x, z, std::min(x + step, cx), std::min(z + step, cz), metresPerTile));
    return tiles;
}

}  // namespace ks::MeshBuilder

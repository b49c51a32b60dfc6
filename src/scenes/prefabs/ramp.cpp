/*
 * Builds a wedge from five flat faces and places it in the world as an object that is both drawn
 * and solid. Each face adds its own corners to shared vertex and index lists, so neighbouring
 * faces share no vertices and the edges stay sharp: 18 vertices and 8 triangles in all.
 */
#include "scenes/prefabs/ramp.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/collider_parts.h"

namespace kickstand {

namespace {
using ks::Vector3;

/// One flat face (a triangle or a quad), wound to face `outward`.
void Face(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<ks::Vector2>& uv,
          std::vector<uint32_t>& t, std::initializer_list<Vector3> corners, Vector3 outward) {
    // Indices count from the start of the shared lists, so each face needs the number of vertices
    // already there.
    const auto base = static_cast<uint32_t>(v.size());
    std::vector<Vector3> c(corners);
    // Front faces are clockwise seen from the front: (b - a) x (c - a) points out.
    if (Vector3::Dot(Vector3::Cross(c[1] - c[0], c[2] - c[0]), outward) < 0.0f)
        std::reverse(c.begin(), c.end());
    // Worked out after any reversal, so the normal agrees with the winding. Only the direction of
    // `outward` counts, not its length.
    const Vector3 normal = Vector3::Cross(c[1] - c[0], c[2] - c[0]).normalized();
    for (std::size_t i = 0; i < c.size(); ++i) {
        v.push_back(c[i]);
        n.push_back(normal);
        // Corners 0 to 3 get (0,0), (1,0), (1,1) and (0,1).
        uv.push_back({i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f});
    }
    t.insert(t.end(), {base, base + 1, base + 2});
    // Splitting along the line from corner 0 to 2 needs the corners listed in order round the
    // edge.
    if (c.size() == 4) t.insert(t.end(), {base, base + 2, base + 3});
}
}  // namespace

std::shared_ptr<ks::Mesh> MakeRampMesh(const RampShape& s) {
    const float w = s.width * 0.5f, h = s.height, l = s.length;
    const Vector3 a{-w, 0, 0}, b{w, 0, 0}, c{w, 0, l}, d{-w, 0, l}, e{w, h, l}, f{-w, h, l};
    std::vector<Vector3> v, n;
    std::vector<ks::Vector2> uv;
    std::vector<uint32_t> t;
    // This direction is square to the slope (0, h, l): the products h * l and -l * h cancel out.
    Face(v, n, uv, t, {a, b, e, f}, {0, l, -h});  // the riding surface
    Face(v, n, uv, t, {c, d, f, e}, {0, 0, 1});   // the far wall
    Face(v, n, uv, t, {b, c, e}, {1, 0, 0});      // sides
    Face(v, n, uv, t, {a, f, d}, {-1, 0, 0});
    Face(v, n, uv, t, {a, d, c, b}, {0, -1, 0});  // bottom
    auto mesh = std::make_shared<ks::Mesh>("Ramp");
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateBounds();
    return mesh;
}

ks::GameObject& BuildRamp(ks::World& world, const char* name, const RampShape& shape, Vector3 lowEdge,
                          float yawDegrees, std::shared_ptr<ks::Material> material) {
    ks::GameObject& ramp = world.CreateObject(name);
    ramp.transform().SetPositionAndRotation(lowEdge, ks::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    std::shared_ptr<ks::Mesh> mesh = MakeRampMesh(shape);
    // The collider copies from the mesh before the next statement moves the pointer away.
    ColliderParts::AddMesh(ramp, mesh->vertices(), mesh->triangles());
    ramp.AddComponent<ks::MeshRenderer>(std::move(mesh), std::move(material));
    return ramp;
}

}  // namespace kickstand

/*
 * Builds the cone's shared mesh and material, and places cones that use them as physics bodies.
 * MakeConeLook stacks a square foot and three coloured frustum rings into one mesh, so a single
 * renderer and material draw the whole cone. BuildTrafficCone takes that look by reference, so one
 * look can serve many cones.
 */
#include "scenes/prefabs/traffic_cone.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/collider_parts.h"

namespace kickstand {

namespace {

/// A frustum ring from (r0 at y0) to (r1 at y1), coloured, its sides facing out.
void Ring(ks::Mesh& out, float r0, float y0, float r1, float y1, ks::Color c) {
    // The loop runs to kSides inclusive: 17 pairs of vertices, the last repeating the first
    // position, close the ring with 16 quads and 96 indices.
    constexpr int kSides = 16;
    std::vector<ks::Vector3> v, n;
    std::vector<uint32_t> t;
    for (int i = 0; i <= kSides; ++i) {
        const float a = static_cast<float>(i) / kSides * 6.2831853f;
        const float s = std::sin(a), k = std::cos(a);
        // The normal is perpendicular to the slope: from radius 0.16 to 0.12 over a height of 0.26
        // it points 0.26 outwards for 0.04 up.
        const ks::Vector3 normal = ks::Vector3{s * (y1 - y0), r0 - r1, k * (y1 - y0)}.normalized();
        v.push_back({r0 * s, y0, r0 * k});
        v.push_back({r1 * s, y1, r1 * k});
        n.insert(n.end(), {normal, normal});
    }
    for (uint32_t i = 0; i < kSides; ++i) {
        const uint32_t a = 2 * i, b = a + 1, c2 = a + 2, d = a + 3;
        t.insert(t.end(), {a, b, c2, c2, b, d});
    }
    ks::Mesh part;
    part.SetVertices(std::move(v));
    part.SetNormals(std::move(n));
    part.SetTriangles(std::move(t));
    // The winding follows the normals, whichever way the quads above were listed.
    ks::MeshBuilder::FixWinding(part);
    part.Paint(c);
    out.Append(part);
}

}  // namespace

ConeLook MakeConeLook() {
    const ks::Color orange(1.0f, 0.42f, 0.04f), white(0.95f, 0.95f, 0.93f);
    auto mesh = std::make_shared<ks::Mesh>("Cone");
    ks::Mesh base = *ks::MeshBuilder::Box({0.4f, 0.04f, 0.4f});
    base.Paint(orange);
    // The box is centred on its origin, so half its 0.04 height puts its underside at y 0 and its
    // top where the first ring starts.
    mesh->Append(base, ks::Matrix4x4::Translate({0.0f, 0.02f, 0.0f}));
    Ring(*mesh, 0.16f, 0.04f, 0.12f, 0.3f, orange);
    Ring(*mesh, 0.12f, 0.3f, 0.09f, 0.46f, white);
    Ring(*mesh, 0.09f, 0.46f, 0.03f, kConeHeight, orange);
    mesh->RecalculateBounds();
    auto material = std::make_shared<ks::Material>("Lit");
    material->SetFloat("_Glossiness", 0.35f);
    return {mesh, material};
}

ks::GameObject& BuildTrafficCone(ks::World& world, const ConeLook& look, ks::Vector3 base, int number) {
    ks::GameObject& cone = world.CreateObject("Cone" + std::to_string(number));
    cone.transform().SetPosition(base);
    cone.AddComponent<ks::MeshRenderer>(look.mesh, look.material);
    // The collider is one upright box, narrower than the 0.4 foot, raised by half the cone's
    // height to stand on the base point.
    ColliderParts::AddBox(cone, {0.3f, kConeHeight, 0.3f}, {0.0f, kConeHeight * 0.5f, 0.0f});
    ColliderParts::AddBody(cone, kConeMass);
    return cone;
}

}  // namespace kickstand

/*
 * Paints a tree picture in code, puts it on an upright quad and places trees that share both.
 * MakeBillboardTreeLook does the costly painting once, and its result is meant to be passed to
 * BuildBillboardTree for each tree. Every tree is two separate objects: a sprite that turns
 * towards the camera and a fixed, invisible post for collisions.
 */
#include "scenes/prefabs/billboard_tree.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "world/camera_facing_billboard.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Vector3;

std::shared_ptr<ks::Texture2D> PaintTree() {
    const int w = 64, h = 128;
    auto t = std::make_shared<ks::Texture2D>(w, h);
    // Overlapping round clumps make the crown; a trunk below.
    const struct {
        // Centre and radius in pixels of the 64 x 128 picture, with y counted upwards from the
        // foot.
        float x, y, r;
    } clumps[] = {{32, 78, 24}, {20, 66, 15}, {44, 64, 16}, {32, 100, 18}, {22, 88, 14}, {43, 90, 14}};
    // The seed is fixed, so the same tree is painted on every run.
    uint32_t state = 12345u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The unsigned product wraps on overflow, which is well defined and part of the
            // generator; its top eight bits become noise from 0 to 1.
            state = state * 1664525u + 1013904223u;
            const float noise = static_cast<float>(state >> 24) / 255.0f;
            Color c = Color::clear();
            // A strip seven pixels wide, x 29 to 35. It reaches up to y 59, past the lowest edge
            // of the main clump at 54, so the crown painted afterwards covers its top.
            if (std::abs(x - 32) <= 3 && y < 60) c = Color(0.36f, 0.25f, 0.16f, 1.0f);
            for (const auto& k : clumps) {
                const float dx = static_cast<float>(x) - k.x, dy = static_cast<float>(y) - k.y;
                const float d = std::sqrt(dx * dx + dy * dy) / k.r;
                // Noise frays the rim: a clump of radius 24 is solid within 20.4 pixels and empty
                // from 24 outwards. Later clumps paint over earlier ones.
                if (d < 1.0f - 0.15f * noise) {
                    // Lighter towards the top left, where the sun is.
                    const float shade = 0.75f + 0.25f * (-dx - dy) / k.r + 0.12f * noise;
                    c = Color(0.2f * shade, 0.42f * shade, 0.16f * shade, 1.0f);
                }
            }
            t->SetPixel(x, y, c);
        }
    t->wrapMode = ks::TextureWrapMode::Clamp;
    t->Apply();
    return t;
}

}  // namespace

std::shared_ptr<ks::Mesh> BillboardQuad(float width, float height, float footOffset) {
    auto mesh = std::make_shared<ks::Mesh>("BillboardQuad");
    // With height 8, an offset of 0 spans 0 to 8 and an offset of 0.5 spans -4 to 4.
    const float hw = width * 0.5f, y0 = -footOffset * height, y1 = y0 + height;
    // Both windings, so either side shows whatever way the camera looks.
    mesh->SetVertices({{-hw, y0, 0},
                       {-hw, y1, 0},
                       {hw, y1, 0},
                       {hw, y0, 0},
                       {-hw, y0, 0},
                       {-hw, y1, 0},
                       {hw, y1, 0},
                       {hw, y0, 0}});
    mesh->SetNormals(std::vector<Vector3>(8, Vector3::forward()));
    // The u coordinate falls from 1 to 0 as x grows, because a viewer on the +z side sees -x on
    // the right; the picture therefore reads unmirrored from the front.
    mesh->SetUV({{1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6});
    mesh->RecalculateBounds();
    return mesh;
}

BillboardTreeLook MakeBillboardTreeLook() {
    BillboardTreeLook look;
    look.quad = BillboardQuad(4.0f, 8.0f);
    look.material = std::make_shared<ks::Material>("Transparent");
    look.material->SetMainTexture(PaintTree());
    look.material->SetFloat("_Lit", 1.0f);
    return look;
}

ks::GameObject& BuildBillboardTree(ks::World& world, const BillboardTreeLook& look, Vector3 foot,
                                   float scale) {
    ks::GameObject& tree = world.CreateObject("BillboardTree");
    tree.transform().SetPosition(foot);
    tree.transform().SetLocalScale({scale, scale, scale});
    auto& r = tree.AddComponent<ks::MeshRenderer>(look.quad, look.material);
    r.castShadows = false;
    tree.AddComponent<CameraFacingBillboard>();
    // The trunk: a post the bike can hit, static and upright whatever way the sprite turns.
    ks::GameObject& trunk = world.CreateObject("TreeTrunk");
    // Centred at half its height so that it stands on the foot: scale 0.5 gives a post 1.5 tall
    // centred 0.75 up.
    trunk.transform().SetPosition(foot + Vector3{0.0f, 1.5f * scale, 0.0f});
    trunk.AddComponent<ks::BoxCollider>().SetSize({0.3f * scale, 3.0f * scale, 0.3f * scale});
    return tree;
}

}  // namespace kickstand

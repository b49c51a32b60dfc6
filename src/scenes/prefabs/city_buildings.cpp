/*
 * Paints a 64 x 64 facade texture and a window emission map of the same size, and appends boxes to
 * a block's mesh whose wall texture coordinates are worked out from metres. WindowPixel decides
 * the glass for both textures, so the lit areas fall exactly on the panes. AddBuilding depends on
 * how MakeBuildingsLook paints: walls expect the tile to repeat, and roofs expect the pixel at (0,
 * 0) to be plain.
 */
#include "scenes/prefabs/city_buildings.h"

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Vector2;
using ks::Vector3;

// One texture tile holds 4 x 4 window bays: 16 m of wall across, four floors up.
constexpr float kTileWidth = 16.0f, kTileHeight = 14.0f;
// Sets the texture size too: 4 bays x 16 pixels = 64, the number the roof coordinates in
// AddBuilding divide by, so change both together.
constexpr int kBayPixels = 16;

// The remainder gives the place within a bay, so one window shape repeats: x = 20 is column 4 of
// the second bay and counts as glass if its row is 4 to 12. Row 3, just under the glass, is left
// for the ledge.
bool WindowPixel(int x, int y) {
    const int bx = x % kBayPixels, by = y % kBayPixels;
    return bx >= 3 && bx <= 12 && by >= 4 && by <= 12;
}

/// Whether a bay's window is lit at night: most are, a few are not.
bool BayLit(int bayX, int bayY) {
    // A fixed hash of the bay's place, so the same windows are lit on every run. Bay (0, 0) gives
    // 0 and stays dark; bay (1, 0) leaves remainder 3 and is lit.
    const uint32_t h = static_cast<uint32_t>(bayX * 73856093) ^ static_cast<uint32_t>(bayY * 19349663);
    return (h % 7u) > 1u;
}

}  // namespace

BuildingsLook MakeBuildingsLook() {
    const int size = kBayPixels * 4;
    auto facade = std::make_shared<ks::Texture2D>(size, size);
    auto windows = std::make_shared<ks::Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool glass = WindowPixel(x, y);
            const bool ledge = y % kBayPixels == 3;
            facade->SetPixel(x, y,
                             glass   ? Color(0.25f, 0.32f, 0.4f)
                             : ledge ? Color(0.55f, 0.53f, 0.5f)
                                     : Color(0.78f, 0.74f, 0.68f));
            const bool lit = glass && BayLit(x / kBayPixels, y / kBayPixels);
            // A warm lamp, brighter towards the window's top.
            const float glow = 0.75f + 0.25f * static_cast<float>(y % kBayPixels - 4) / 8.0f;
            // Within the glass, rows 4 to 12 take glow from 0.75 to 1.0; elsewhere the value is
            // unused because lit is false.
            windows->SetPixel(x, y, lit ? Color(glow, glow * 0.85f, glow * 0.6f) : Color::black());
        }
    // The roofs sample the bottom-left pixel: plain wall, never lit.
    facade->SetPixel(0, 0, Color(0.45f, 0.44f, 0.42f));
    windows->SetPixel(0, 0, Color::black());
    facade->Apply();
    windows->Apply();
    BuildingsLook look;
    look.material = ks::LitMaterial(Color::white(), 0.2f, facade);
    look.material->name = "Buildings";
    // The windows start dark. Their map is returned beside the material and not attached here.
    look.material->SetColor("_EmissionColor", Color::black());
    look.windows = windows;
    return look;
}

// Copies the block's arrays out, appends five faces (20 vertices, 30 indices) and writes them
// back, so buildings already in the mesh are kept. There is no bottom face.
void AddBuilding(ks::Mesh& block, Vector3 foot, Vector3 size) {
    std::vector<Vector3> v = block.vertices();
    std::vector<Vector3> n = block.normals();
    std::vector<Vector2> uv = block.uv();
    std::vector<uint32_t> tri = block.triangles();
    const float hx = size.x * 0.5f, hz = size.z * 0.5f, y0 = foot.y, y1 = foot.y + size.y;
    // A face from four corners seen from outside, clockwise: bottom-left, top-left, top-right,
    // bottom-right; u runs along the wall in metres.
    auto face = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, float width, bool roof) {
        // Taken before the insert, so the indices below start at this face's own corners and not
        // at the mesh's first building.
        const auto first = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {a, b, c, d});
        n.insert(n.end(), {normal, normal, normal, normal});
        if (roof) {
            // A point inside the first texel, which spans 0 to 1/64.
            const Vector2 plain{0.2f / 64.0f, 0.2f / 64.0f};
            uv.insert(uv.end(), {plain, plain, plain, plain});
        } else {
            // A wall 32 m wide and 28 m high gets u = 2 and top = 2, so the tile shows twice each
            // way.
            const float u = width / kTileWidth, top = (y1 - y0) / kTileHeight;
            uv.insert(uv.end(), {{0, 0}, {0, top}, {u, top}, {u, 0}});
        }
        tri.insert(tri.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    const float x0 = foot.x - hx, x1 = foot.x + hx, z0 = foot.z - hz, z1 = foot.z + hz;
    face({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, Vector3::back(), size.x, false);
    face({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, Vector3::forward(), size.x, false);
    face({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, Vector3::left(), size.z, false);
    face({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, Vector3::right(), size.z, false);
    face({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, Vector3::up(), 0.0f, true);
    block.SetVertices(std::move(v));
    block.SetNormals(std::move(n));
    block.SetUV(std::move(uv));
    block.SetTriangles(std::move(tri));
}

}  // namespace kickstand

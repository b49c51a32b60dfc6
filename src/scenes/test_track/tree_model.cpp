/*
 * Builds the shared meshes and materials for one tree of size 1: a trunk, a crown of two
 * ellipsoids and a flat card painted with the whole outline. The same blob table shapes the crown
 * mesh and the card's picture, so near and far trees keep the same silhouette.
 */
#include "scenes/test_track/tree_model.h"

#include "engine/core/quaternion.h"
#include "engine/render/mesh_builder.h"
#include "scenes/prefabs/mesh_kit.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector3;

// An ellipse in the card's plane: centre, then radii, in metres.
struct Blob {
    float x, y, rx, ry;
};
// Must cover the widest blob: the lower one reaches 1.5 m to each side, the upper one 0.4 + 1.0 =
// 1.4 m.
constexpr float kCardHalfWidth = 1.55f;
// Ends level with the upper blob's top: 2.6 + 1.2 = 3.8 m above the trunk.
constexpr float kCardHeight = kTreeTrunkHeight + 3.8f;
// Half the 0.35 m width MakeTreeModel gives the trunk mesh.
constexpr float kTrunkHalfWidth = 0.175f;
const Blob kCrownBlobs[2] = {{0.0f, kTreeTrunkHeight + 1.3f, 1.5f, 1.8f},
                             {0.4f, kTreeTrunkHeight + 2.6f, 1.0f, 1.2f}};
const Color kTrunkColor(0.36f, 0.25f, 0.16f);
const Color kLeafColors[2] = {Color(0.30f, 0.52f, 0.20f), Color(0.18f, 0.38f, 0.16f)};

/// The tree's outline as seen from the side, in its colours, lit from above; clear around it.
std::shared_ptr<ks::Texture2D> CardTexture(Color leaves) {
    constexpr int w = 32, h = 64;
    auto t = std::make_shared<ks::Texture2D>(w, h);
    t->wrapMode = ks::TextureWrapMode::Clamp;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            // Rows run bottom-up, as the card's v does.
            const float x = (static_cast<float>(px) + 0.5f) / w * 2.0f * kCardHalfWidth - kCardHalfWidth;
            const float y = (static_cast<float>(py) + 0.5f) / h * kCardHeight;
            Color c = Color::clear();
            // Painted before the blobs, so the leaves cover the trunk's upper end.
            if (std::abs(x) < kTrunkHalfWidth && y < kTreeTrunkHeight + 0.5f) c = kTrunkColor;
            for (const Blob& b : kCrownBlobs) {
                const float dx = (x - b.x) / b.rx, dy = (y - b.y) / b.ry;
                if (dx * dx + dy * dy > 1.0f) continue;
                // Brighter towards the top of each blob, as the sun lights a sphere.
                const float shade = 0.8f + 0.3f * dy;
                // dy runs from -1 to 1, so the shade goes from 0.5 at a blob's foot to 1.1 at its
                // top. Where blobs overlap, the later one wins.
                c = Color(leaves.r * shade, leaves.g * shade, leaves.b * shade, 1.0f);
            }
            t->SetPixel(px, py, c);
        }
    t->Apply();
    return t;
}

std::shared_ptr<ks::Mesh> CardMesh() {
    auto m = std::make_shared<ks::Mesh>("TreeCard");
    const float w = kCardHalfWidth, h = kCardHeight;
    // The base lies at y = 0, so a card stands on the same point as the tree it replaces.
    m->SetVertices({{-w, 0, 0}, {-w, h, 0}, {w, h, 0}, {w, 0, 0}});
    // Lit like the ground beneath, whichever way the card has turned.
    m->SetNormals({Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()});
    m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});  // clockwise seen from -z
    m->releaseAfterUpload = true;
    return m;
}

}  // namespace

TreeModel MakeTreeModel() {
    TreeModel t;
    MeshKit trunk, crown;
    const float h = kTreeTrunkHeight;
    // Raised by half its height to put the foot at the origin, where each copy is placed and
    // scaled.
    trunk.Add(*ks::MeshBuilder::Cylinder(0.5f, 1.0f, 7), {0.0f, h * 0.5f, 0.0f}, Quaternion::identity(),
              {0.35f, h, 0.35f});
    const auto sphere = ks::MeshBuilder::Sphere(0.5f, 9, 6);
    // The sphere's radius is 0.5, hence the doubled radii. The upper blob also shifts 0.2 m
    // towards -z, which the flat card leaves out.
    for (const Blob& b : kCrownBlobs)
        crown.Add(*sphere, {b.x, b.y, b.x * -0.5f}, Quaternion::identity(),
                  {2.0f * b.rx, 2.0f * b.ry, 2.0f * b.rx});
    t.trunk = trunk.Build("Trunk");
    t.crown = crown.Build("Crown");
    t.trunk->releaseAfterUpload = t.crown->releaseAfterUpload = true;
    t.card = CardMesh();
    t.trunkMaterial = ks::LitMaterial(kTrunkColor, 0.1f);
    for (int i = 0; i < 2; ++i) {
        t.crownMaterials[i] = ks::LitMaterial(kLeafColors[i], 0.08f);
        // White keeps the painted colours untinted.
        t.cardMaterials[i] = ks::LitMaterial(Color::white(), 0.0f, CardTexture(kLeafColors[i]));
        t.cardMaterials[i]->SetShader("Cutout");
    }
    return t;
}

}  // namespace kickstand

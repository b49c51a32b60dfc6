#include "scenes/test_track/track_scenery.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/mathf.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instances.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_settings.h"
#include "scenes/prefabs/collider_parts.h"
#include "scenes/prefabs/mesh_kit.h"
#include "scenes/test_track/track_layout.h"
#include "scenes/test_track/tree_model.h"

namespace kickstand {

namespace {
// The road's and the practice pad's asphalt.
constexpr uint32_t kRoadSeed = 3, kPadSeed = 5;
}  // namespace

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector3;

/// Tree trunks as static triangle meshes, one per patch of ground: a few hundred separate colliders
/// would each cost every physics step, while a patch's mesh costs one and its own bounds keep rays
/// from far away out.
class TrunkPatches {
public:
    static constexpr float kPatch = 80.0f;  // m
    static constexpr int kSides = 8;

    /// A trunk of this radius standing on the ground at foot, height tall (m).
    void Add(Vector3 foot, float radius, float height) {
        Patch& p = patches_[{static_cast<int>(std::floor(foot.x / kPatch)),
                             static_cast<int>(std::floor(foot.z / kPatch))}];
        const auto first = static_cast<uint32_t>(p.vertices.size());
        // Sunk a little, so a trunk on a slope leaves no gap under its uphill side.
        const float bottom = foot.y - 0.5f, top = foot.y + height;
        for (int i = 0; i < kSides; ++i) {
            const float a = 2.0f * ks::Mathf::PI * static_cast<float>(i) / kSides;
            const Vector3 rim{foot.x + radius * std::sin(a), 0.0f, foot.z + radius * std::cos(a)};
            p.vertices.push_back({rim.x, bottom, rim.z});
            p.vertices.push_back({rim.x, top, rim.z});
        }
        p.vertices.push_back({foot.x, top, foot.z});
        // Clockwise seen from outside, the way rays see front faces.
        const uint32_t cap = first + 2 * kSides;
        for (uint32_t i = 0; i < kSides; ++i) {
            const uint32_t j = (i + 1) % kSides;
            const uint32_t b0 = first + 2 * i, t0 = b0 + 1, b1 = first + 2 * j, t1 = b1 + 1;
            p.indices.insert(p.indices.end(), {b0, t1, t0, b0, b1, t1, t0, t1, cap});
        }
    }

    void Build(ks::World& world, ks::Transform& parent) {
        for (auto& [cell, patch] : patches_) {
            ks::GameObject& o = world.CreateObject("TreeTrunkPatch", &parent);
            ColliderParts::AddMesh(o, std::move(patch.vertices), std::move(patch.indices));
        }
        patches_.clear();
    }

private:
    struct Patch {
        std::vector<Vector3> vertices;
        std::vector<uint32_t> indices;
    };
    std::map<std::pair<int, int>, Patch> patches_;
};

ks::GameObject& Place(ks::World& w, const char* name, std::shared_ptr<ks::Mesh> mesh,
                      std::shared_ptr<ks::Material> material, bool shadows = true) {
    ks::GameObject& go = w.CreateObject(name);
    go.AddComponent<ks::MeshRenderer>(std::move(mesh), std::move(material)).castShadows = shadows;
    return go;
}

/// The same trees on every run: a small generator of our own, apart from the game's random numbers.
struct Scatter {
    uint32_t state = 0x9e3779b9u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

std::shared_ptr<ks::Texture2D> Stripes(Color a, Color b, int cells) {
    auto t = std::make_shared<ks::Texture2D>(8, 8 * cells);
    t->filterMode = ks::FilterMode::Bilinear;
    for (int y = 0; y < 8 * cells; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, (y / 8) % 2 == 0 ? a : b);
    t->Apply();
    return t;
}

}  // namespace

void BuildTrackAtmosphere(ks::World& world) {
    ks::RenderSettings& rs = ks::RenderSettings::Of(world);
    rs.ambientSkyColor = Color(0.64f, 0.72f, 0.86f);
    rs.ambientGroundColor = Color(0.48f, 0.44f, 0.36f);
    rs.ambientIntensity = 0.55f;
    rs.fog = true;
    rs.fogDensity = 0.0032f;
    rs.shadowDistance = 45.0f;
    rs.shadowStrength = 0.8f;
    rs.skybox->SetColor("_DayTopColor", Color(0.18f, 0.42f, 0.82f));
    rs.skybox->SetColor("_DayHorizonColor", Color(0.86f, 0.88f, 0.86f));

    // A late-morning sun from behind the rider's right shoulder at the start.
    ks::GameObject& sunObject = world.CreateObject("Sun");
    sunObject.transform().SetEulerAngles({42.0f, 35.0f, 0.0f});
    ks::Light& sun = sunObject.AddComponent<ks::Light>();
    sun.color = Color(1.0f, 0.9f, 0.74f);
    sun.intensity = 1.65f;
    sun.shadowSoftness = 1.5f;
}

void PrepareTrackSurfaces() {
    ks::ProceduralTextures::PrepareAsphalt(256, true, kRoadSeed);
    ks::ProceduralTextures::PrepareAsphalt(256, false, kPadSeed);
}

void BuildTrackSurfaces(ks::World& world, const TrackGround& ground) {
    const TrackLayout& layout = ground.layout();
    auto asphalt =
        ks::LitMaterial(Color(1, 1, 1), 0.22f, ks::ProceduralTextures::Asphalt(256, true, kRoadSeed));
    Place(world, "Road",
          ks::MeshBuilder::Ribbon(
              ground.road(),
              [&] {
                  ks::MeshBuilder::RibbonSettings s;
                  s.profile = {{-layout.roadWidth * 0.5f, 0.0f}, {layout.roadWidth * 0.5f, 0.0f}};
                  s.spacing = 2.0f;
                  s.metresPerTile = 9.0f;
                  s.lift = kRoadSurfaceLift;
                  return s;
              }()),
          asphalt, false);

    // Red and white kerbs along both edges, a hand's width above the grass.
    ks::MeshBuilder::RibbonSettings kerb;
    kerb.spacing = 2.0f;
    kerb.metresPerTile = 4.0f;
    kerb.lift = kRoadSurfaceLift + 0.01f;
    auto kerbs = ks::LitMaterial(Color(1, 1, 1), 0.3f,
                                 Stripes(Color(0.85f, 0.12f, 0.1f), Color(0.95f, 0.95f, 0.93f), 2));
    const float e = layout.roadWidth * 0.5f;
    kerb.profile = {{e, 0.0f}, {e + 0.7f, 0.0f}};
    Place(world, "KerbRight", ks::MeshBuilder::Ribbon(ground.road(), kerb), kerbs, false);
    kerb.profile = {{-e - 0.7f, 0.0f}, {-e, 0.0f}};
    Place(world, "KerbLeft", ks::MeshBuilder::Ribbon(ground.road(), kerb), kerbs, false);

    const GroundRect& pad = layout.practicePad;
    auto padMaterial = ks::LitMaterial(Color(0.82f, 0.82f, 0.84f), 0.2f,
                                       ks::ProceduralTextures::Asphalt(256, false, kPadSeed));
    padMaterial->mainTextureScale = {(pad.xMax - pad.xMin) / 8.0f, (pad.zMax - pad.zMin) / 8.0f};
    ks::GameObject& padObject =
        Place(world, "PracticePad", ks::MeshBuilder::Plane({pad.xMax - pad.xMin, pad.zMax - pad.zMin}),
              padMaterial, false);
    padObject.transform().SetPosition({(pad.xMin + pad.xMax) * 0.5f, 0.025f, (pad.zMin + pad.zMax) * 0.5f});

    // The start line across the road just ahead of the bike.
    auto checker = ks::LitMaterial(Color(1, 1, 1), 0.2f, ks::ProceduralTextures::Checker(64, 8));
    checker->mainTextureScale = {6.0f, 1.0f};
    Place(world, "StartLine", ks::MeshBuilder::Plane({layout.roadWidth, 1.2f}), checker, false)
        .transform()
        .SetPosition({0.0f, 0.045f, layout.start.z + 6.0f});
}

void BuildTrackScenery(ks::World& world, const TrackGround& ground) {
    const TrackLayout& layout = ground.layout();
    static const auto box = ks::MeshBuilder::Box();

    // The start gantry over the road, with a checkered banner.
    MeshKit posts;
    const float gz = layout.start.z + 6.0f, half = layout.roadWidth * 0.5f + 1.2f;
    for (float x : {-half, half})
        posts.Add(*box, {x, 2.6f, gz}, Quaternion::identity(), {0.35f, 5.2f, 0.35f});
    posts.Add(*box, {0.0f, 5.35f, gz}, Quaternion::identity(), {2.0f * half + 0.35f, 0.3f, 0.4f});
    Place(world, "GantryFrame", posts.Build("GantryFrame"), ks::LitMaterial(Color(0.2f, 0.21f, 0.24f), 0.5f));
    MeshKit banner;
    banner.Add(*box, {0.0f, 4.55f, gz}, Quaternion::identity(), {2.0f * half - 0.4f, 1.2f, 0.12f});
    auto bannerMaterial = ks::LitMaterial(Color(1, 1, 1), 0.3f, ks::ProceduralTextures::Checker(64, 8));
    bannerMaterial->mainTextureScale = {6.0f, 1.0f};
    ks::GameObject& gantry = Place(world, "GantryBanner", banner.Build("GantryBanner"), bannerMaterial);
    for (float x : {-half, half}) {
        ks::GameObject& post = world.CreateObject("GantryPost", &gantry.transform());
        post.transform().SetPosition({x, 2.6f, gz});
        ColliderParts::AddBox(post, {0.35f, 5.2f, 0.35f});
    }

    // Distance boards every 100 m along the straight, on the right.
    MeshKit boards, boardPosts;
    for (float z = layout.start.z + 100.0f; z < layout.straightEnd - 50.0f; z += 100.0f) {
        const float x = layout.roadWidth * 0.5f + 2.5f;
        boardPosts.Add(*box, {x, 0.6f, z}, Quaternion::identity(), {0.08f, 1.2f, 0.08f});
        boards.Add(*box, {x, 1.35f, z}, Quaternion::identity(), {0.9f, 0.5f, 0.06f});
    }
    Place(world, "DistanceBoards", boards.Build("DistanceBoards"),
          ks::LitMaterial(Color(1, 1, 1), 0.2f,
                          Stripes(Color(0.95f, 0.95f, 0.93f), Color(0.1f, 0.35f, 0.85f), 1)));
    Place(world, "DistancePosts", boardPosts.Build("DistancePosts"),
          ks::LitMaterial(Color(0.3f, 0.3f, 0.32f), 0.3f));

    // Trees in loose clumps, clear of the road, the pad and the run-off beyond the straight. Every
    // tree is a copy of one model: the renderer culls them one by one and draws each kind in one call,
    // far ones as cards.
    const TreeModel model = MakeTreeModel();
    ks::GameObject& trees = world.CreateObject("Trees");
    auto& trunks = trees.AddComponent<ks::MeshInstances>(model.trunk, model.trunkMaterial);
    ks::MeshInstances* crowns[2] = {
        &world.CreateObject("TreeCrowns", &trees.transform())
             .AddComponent<ks::MeshInstances>(model.crown, model.crownMaterials[0]),
        &world.CreateObject("TreeCrownsDark", &trees.transform())
             .AddComponent<ks::MeshInstances>(model.crown, model.crownMaterials[1])};
    // The card stands in for the whole tree, so the trunks need none.
    trunks.farHidesCopy = true;
    for (int i = 0; i < 2; ++i) {
        crowns[i]->farMesh = model.card;
        crowns[i]->farMaterial = model.cardMaterials[i];
    }
    Scatter rng;
    const GroundRect& g = layout.ground;
    ks::GameObject& trunkColliders = world.CreateObject("TreeTrunks");
    TrunkPatches trunkPatches;
    int planted = 0;
    for (int attempt = 0; attempt < 4000 && planted < 420; ++attempt) {
        const float x = rng.Range(g.xMin + 20.0f, g.xMax - 20.0f),
                    z = rng.Range(g.zMin + 20.0f, g.zMax - 20.0f);
        const float size = rng.Range(0.8f, 1.5f);
        const bool dark = rng.Next() < 0.5f;
        if (ground.NearestRoad(x, z).distance < layout.roadWidth * 0.5f + 9.0f) continue;
        const GroundRect& pad = layout.practicePad;
        if (x > pad.xMin - 8.0f && x < pad.xMax + 8.0f && z > pad.zMin - 8.0f && z < pad.zMax + 8.0f)
            continue;
        // Keep the straight's run-off and the view up it open.
        if (std::abs(x) < 24.0f && z > layout.straightStart - 40.0f) continue;
        const float y = ground.HeightAt(x, z);
        const Quaternion turn = Quaternion::Euler(0.0f, rng.Range(0, 360), 0.0f);
        trunks.Add({x, y, z}, turn, Vector3::one() * size);
        crowns[dark ? 1 : 0]->Add({x, y, z}, turn, Vector3::one() * size);
        trunkPatches.Add({x, y, z}, 0.2f * size, kTreeTrunkHeight * size);
        ++planted;
    }
    trunkPatches.Build(world, trunkColliders.transform());
}

}  // namespace kickstand

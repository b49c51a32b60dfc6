/*
 * Builds the fixed parts of the city from a CityLayout: ground, markings, raised blocks with
 * buildings, street lamps and signalled crossings. Small static pieces are gathered in world
 * coordinates into shared meshes, while colliders, lamps and signal heads are objects of their
 * own. BuildCityStreets cuts the ground into blocks with CityBlocks and returns the look its
 * buildings share; BuildCityLamps and BuildCityCrossings return handles to what they made. Random
 * sizes come from a generator with a fixed seed, so the result depends only on the layout.
 */
#include "scenes/city/city_streets.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "scenes/city/city_scatter.h"
#include "scenes/prefabs/mesh_kit.h"
#include "scenes/prefabs/street_lamp.h"
#include "scenes/prefabs/traffic_signal.h"
#include "world/traffic_light_control.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector3;

/// Intervals between the roads' edges along one axis.
std::vector<std::pair<float, float>> Spans(const std::vector<float>& roads, float halfRoad, float halfSize) {
    // Needs roads in rising order and gives one span more than there are roads. Roads at -150,
    // -50, 50 and 150 with a half width of 6 give -200 to -156, -144 to -56, -44 to 44, 56 to 144
    // and 156 to 200.
    std::vector<std::pair<float, float>> out;
    float from = -halfSize;
    for (float r : roads) {
        out.emplace_back(from, r - halfRoad);
        from = r + halfRoad;
    }
    out.emplace_back(from, halfSize);
    return out;
}

bool NearCrossingLine(const std::vector<float>& lines, float v, float margin) {
    for (float l : lines)
        if (std::abs(l - v) < margin) return true;
    return false;
}

/// Square paving stones with thin joints and a little variation from stone to stone.
std::shared_ptr<ks::Texture2D> Paving(Color stone, uint32_t seed) {
    // Each stone is 16 pixels wide, with its joint on the first row and column only, so repeated
    // tiles meet with a joint one pixel wide rather than two.
    const int size = 64, stones = 4, cell = size / stones;
    auto t = std::make_shared<ks::Texture2D>(size, size);
    CityScatter rng{seed};
    float shade[stones][stones];
    for (auto& row : shade)
        for (float& v : row) v = rng.Range(0.9f, 1.05f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool joint = x % cell == 0 || y % cell == 0;
            // Joint pixels draw no random number, so changing the joint test also changes the
            // grain of the pixels after it.
            const float k = joint ? 0.72f : shade[x / cell][y / cell] * rng.Range(0.97f, 1.03f);
            t->SetPixel(x, y, Color(stone.r * k, stone.g * k, stone.b * k));
        }
    t->Apply();
    return t;
}

void Place(ks::GameObject& o, std::shared_ptr<ks::Mesh> mesh, std::shared_ptr<ks::Material> material,
           bool shadows) {
    o.AddComponent<ks::MeshRenderer>(std::move(mesh), std::move(material)).castShadows = shadows;
}

void BuildBlockBuildings(ks::World& world, ks::GameObject& blockObject, const CityBlock& b,
                         const CityLayout& l, const BuildingsLook& look, CityScatter& rng) {
    // Lots start inside the sidewalk, and buildings stand at kerb height on top of the slab.
    const float sw = l.grid.sidewalkWidth, base = l.grid.kerbHeight;
    const float x0 = b.x0 + sw, x1 = b.x1 - sw, z0 = b.z0 + sw, z1 = b.z1 - sw;
    // Lots are at least 24 m wide where the block allows it. A block of 88 m less two 4 m
    // sidewalks leaves 80 m, so 3 lots of about 26.7 m. The lower limit of 1 keeps a narrow block
    // from dividing by zero below.
    const int nx = std::max(1, static_cast<int>((x1 - x0) / 24.0f)),
              nz = std::max(1, static_cast<int>((z1 - z0) / 24.0f));
    const float lotX = (x1 - x0) / nx, lotZ = (z1 - z0) / nz;
    auto mesh = std::make_shared<ks::Mesh>("CityBlockBuildings");
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            // A courtyard in the middle of big blocks: only lots on the block's edge get a building.
            if (i > 0 && i < nx - 1 && k > 0 && k < nz - 1) continue;
            // The gap is taken off both sides of the lot, so neighbouring buildings stand 2 to 6 m
            // apart.
            const float gap = rng.Range(1.0f, 3.0f);
            const Vector3 size{lotX - 2.0f * gap, rng.Range(10.0f, 44.0f), lotZ - 2.0f * gap};
            const Vector3 foot{x0 + lotX * (static_cast<float>(i) + 0.5f), base,
                               z0 + lotZ * (static_cast<float>(k) + 0.5f)};
            // The visible building goes into the block's shared mesh, while the object below
            // carries only the collider. Both use the same foot and size, so what is seen and what
            // is hit must be changed together.
            AddBuilding(*mesh, foot, size);
            ks::GameObject& wall = world.CreateObject("Building", &blockObject.transform());
            // The box is centred on its object, so it is raised by half its height to stand on the
            // foot point.
            wall.transform().SetPosition(foot + Vector3{0.0f, size.y * 0.5f, 0.0f});
            wall.AddComponent<ks::BoxCollider>().SetSize(size);
        }
    // Bounds have to follow the last building added, since culling the block relies on them.
    mesh->RecalculateBounds();
    // Its own root: the mesh is in world coordinates, and one object per block lets culling drop
    // whole blocks.
    ks::GameObject& shown = world.CreateObject("BlockBuildings");
    Place(shown, mesh, look.material, true);
}

}  // namespace

// Crosses the x spans with the z spans, so four roads each way give 25 blocks. The plaza is the
// block with the world's centre strictly inside it; a road through the centre leaves no plaza, and
// every block then gets buildings.
std::vector<CityBlock> CityBlocks(const CityLayout& l) {
    const float hw = l.grid.roadWidth * 0.5f;
    std::vector<CityBlock> out;
    for (const auto& [x0, x1] : Spans(l.grid.roadsX, hw, l.grid.halfSize))
        for (const auto& [z0, z1] : Spans(l.grid.roadsZ, hw, l.grid.halfSize))
            out.push_back({x0, x1, z0, z1, x0 < 0.0f && x1 > 0.0f && z0 < 0.0f && z1 > 0.0f});
    return out;
}

BuildingsLook BuildCityStreets(ks::World& world, const CityLayout& l) {
    const float H = l.grid.halfSize, hw = l.grid.roadWidth * 0.5f;
    // The road surface is the ground: every wheel, ray and sensor treats it as "Terrain".
    ks::GameObject& ground = world.CreateObject("CityGround");
    ground.SetTag("Terrain");
    // Half a metre down puts the top of the 1 m thick collider at y = 0, level with the road.
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<ks::BoxCollider>().SetSize({2.0f * H, 1.0f, 2.0f * H});
    ks::GameObject& road = world.CreateObject("Roads");
    road.SetTag("Terrain");
    auto asphalt =
        ks::LitMaterial(Color(0.75f, 0.75f, 0.77f), 0.18f, ks::ProceduralTextures::Asphalt(256, false, 7));
    // Ties the repeats to the ground's size, one per 10 m, so a larger city does not stretch the
    // asphalt: 400 m gives 40.
    asphalt->mainTextureScale = {2.0f * H / 10.0f, 2.0f * H / 10.0f};
    Place(road, ks::MeshBuilder::Plane({2.0f * H, 2.0f * H}, 8), asphalt, false);

    // Lane markings: dashed centre lines between crossings and a stop bar before each crossing.
    static const auto box = ks::MeshBuilder::Box();
    MeshKit marks;
    // Works with the 3 m clearance used for the dashes below. On 12 m roads the bar's far edge is
    // 7.2 + 0.225 = 7.425 m from the crossing's centre, and the nearest dash, centred at least 9 m
    // away and 3 m long, ends no closer than 7.5 m.
    const float stopBack = hw + 1.2f;
    for (float x : l.grid.roadsX)
        for (float z = -H + 2.0f; z < H - 2.0f; z += 6.0f)
            if (!NearCrossingLine(l.grid.roadsZ, z, hw + 3.0f))
                marks.Add(*box, {x, 0.01f, z}, Quaternion::identity(), {0.15f, 0.01f, 3.0f});
    for (float z : l.grid.roadsZ)
        for (float x = -H + 2.0f; x < H - 2.0f; x += 6.0f)
            if (!NearCrossingLine(l.grid.roadsX, x, hw + 3.0f))
                marks.Add(*box, {x, 0.01f, z}, Quaternion::identity(), {3.0f, 0.01f, 0.15f});
    for (int c = 0; c < l.CrossingCount(); ++c) {
        const Vector3 at = l.Crossing(c);
        for (Vector3 d : {Vector3::forward(), Vector3::back(), Vector3::right(), Vector3::left()}) {
            const Vector3 r{d.z, 0.0f, -d.x};
            // Shifted right by half the half-width, so the bar covers only the lanes approaching
            // the crossing. The 1 cm lift keeps the marking from flickering against the road
            // surface.
            const Vector3 bar = at - d * stopBack + r * (hw * 0.5f) + Vector3{0.0f, 0.01f, 0.0f};
            const bool alongZ = std::abs(d.z) > 0.5f;
            marks.Add(*box, bar, Quaternion::identity(),
                      alongZ ? Vector3{hw, 0.01f, 0.45f} : Vector3{0.45f, 0.01f, hw});
        }
    }
    ks::GameObject& markings = world.CreateObject("LaneMarkings");
    markings.SetTag("Terrain");
    Place(markings, marks.Build("LaneMarkings"), ks::LitMaterial(Color(0.92f, 0.92f, 0.88f), 0.2f), false);

    // Raised blocks: a kerb all round, buildings on all but the plaza.
    const BuildingsLook look = MakeBuildingsLook();
    auto pavement = ks::LitMaterial(Color(0.66f, 0.64f, 0.6f), 0.12f);
    auto plazaStone = ks::LitMaterial(Color(1, 1, 1), 0.15f, Paving(Color(0.8f, 0.74f, 0.64f), 0x9a7eu));
    plazaStone->mainTextureScale = {22.0f, 22.0f};
    // One generator runs through all blocks in turn, so an extra draw in one block changes every
    // building after it.
    CityScatter rng{0x5eedu};
    int n = 0;
    for (const CityBlock& b : CityBlocks(l)) {
        ks::GameObject& block = world.CreateObject("CityBlock" + std::to_string(n++));
        block.SetTag("Terrain");
        const Vector3 size{b.x1 - b.x0, l.grid.kerbHeight, b.z1 - b.z0};
        // Centred at half the kerb height, so the underside meets the road at y = 0 and the top is
        // the sidewalk.
        block.transform().SetPosition({(b.x0 + b.x1) * 0.5f, l.grid.kerbHeight * 0.5f, (b.z0 + b.z1) * 0.5f});
        block.AddComponent<ks::BoxCollider>().SetSize(size);
        ks::GameObject& slab = world.CreateObject("BlockSlab", &block.transform());
        slab.SetTag("Terrain");
        // Only the slab child is scaled. Scaling the block itself would also stretch the building
        // colliders parented to it.
        slab.transform().SetLocalScale(size);
        Place(slab, box, b.plaza ? plazaStone : pavement, false);
        if (!b.plaza) BuildBlockBuildings(world, block, b, l, look, rng);
    }
    return look;
}

// Posts, arms and lamp housings go into one mesh, and each lamp is an object of its own whose
// handle is returned. With the default grid, lamps stand at -175, -125 and so on to 175 along four
// roads, none within 12 m of a crossing road's centre line, which makes 32.
std::vector<ks::Handle<ks::GameObject>> BuildCityLamps(ks::World& world, const CityLayout& l) {
    const float hw = l.grid.roadWidth * 0.5f, H = l.grid.halfSize;
    const StreetLampLook look = MakeStreetLampLook();
    static const auto box = ks::MeshBuilder::Box();
    MeshKit posts;
    std::vector<ks::Handle<ks::GameObject>> lamps;
    // Along the two inner roads each way, on the right-hand sidewalk, clear of the crossings.
    auto inner = [](const std::vector<float>& roads) {
        std::vector<float> out;
        for (float r : roads)
            if (std::abs(r) < 100.0f) out.push_back(r);
        return out;
    };
    // The foot stands 0.8 m behind the kerb, and the 1.6 m arm carries the head 0.8 m out over the
    // road. The housing's underside is 0.12 m below the arm's end, so the lamp at 0.15 m sits just
    // beneath it.
    auto add = [&](Vector3 foot, Vector3 towardRoad) {
        const float base = l.grid.kerbHeight;
        posts.Add(*box, foot + Vector3{0.0f, base + kLampHeight * 0.5f, 0.0f}, Quaternion::identity(),
                  {0.16f, kLampHeight, 0.16f});
        const Vector3 head = foot + towardRoad * 1.6f + Vector3{0.0f, base + kLampHeight, 0.0f};
        posts.Beam(foot + Vector3{0.0f, base + kLampHeight, 0.0f}, head, {0.1f, 0.1f, 0.1f});
        posts.Add(*box, head + Vector3{0.0f, -0.05f, 0.0f}, Quaternion::identity(), {0.5f, 0.14f, 0.5f});
        lamps.emplace_back(&BuildStreetLamp(world, look, head + Vector3{0.0f, -0.15f, 0.0f}));
    };
    for (float x : inner(l.grid.roadsX))
        for (float z = -H + 25.0f; z < H; z += l.lampSpacing)
            if (!NearCrossingLine(l.grid.roadsZ, z, hw + 6.0f))
                add({x + hw + 0.8f, 0.0f, z}, Vector3::left());
    for (float z : inner(l.grid.roadsZ))
        for (float x = -H + 25.0f; x < H; x += l.lampSpacing)
            if (!NearCrossingLine(l.grid.roadsX, x, hw + 6.0f))
                add({x, 0.0f, z - hw - 0.8f}, Vector3::forward());
    ks::GameObject& shown = world.CreateObject("LampPosts");
    Place(shown, posts.Build("LampPosts"), ks::LitMaterial(Color(0.22f, 0.23f, 0.25f), 0.45f), true);
    return lamps;
}

// Handles come back in crossing order, so the crossing number stored in a StopLine can index this
// list directly.
std::vector<ks::Handle<TrafficLightControl>> BuildCityCrossings(ks::World& world, const CityLayout& l) {
    const float hw = l.grid.roadWidth * 0.5f;
    const TrafficSignalLook look = MakeTrafficSignalLook();
    MeshKit posts;
    std::vector<ks::Handle<TrafficLightControl>> out;
    for (int c = 0; c < l.CrossingCount(); ++c) {
        const Vector3 at = l.Crossing(c);
        ks::GameObject& crossing = world.CreateObject("Crossing" + std::to_string(c));
        crossing.transform().SetPosition(at);
        TrafficLightControl& lights = crossing.AddComponent<TrafficLightControl>();
        lights.lightTime = l.lightTime;
        lights.transitionTime = l.transitionTime;
        // A head on the near right corner of each approach, facing the traffic it stops.
        for (Vector3 d : {Vector3::forward(), Vector3::back(), Vector3::right(), Vector3::left()}) {
            const Vector3 r{d.z, 0.0f, -d.x};
            const Vector3 foot =
                at + r * (hw + 0.7f) - d * (hw + 0.7f) + Vector3{0.0f, l.grid.kerbHeight, 0.0f};
            // The head looks against the direction of travel. For traffic driving +z on 12 m roads
            // it stands 6.7 m right of the centre and 6.7 m before it, facing -z.
            const lightBox head = BuildSignalHead(world, look, posts, foot, Quaternion::LookRotation(-d));
            // Hangs the whole head, not just its red light, under the crossing that switches it.
            // Approaches from opposite sides then share a group, matching StopLine's alongX.
            head.redLight->transform().parent()->SetParent(&crossing.transform());
            (std::abs(d.z) > 0.5f ? lights.zAxis : lights.xAxis).push_back(head);
        }
        out.emplace_back(&lights);
    }
    ks::GameObject& shown = world.CreateObject("SignalPosts");
    Place(shown, posts.Build("SignalPosts"), ks::LitMaterial(Color(0.16f, 0.17f, 0.18f), 0.4f), true);
    return out;
}

}  // namespace kickstand

/*
 * Builds a complete outdoor display scene in one pass and registers it in a normal and a heavier
 * size. The road spline comes first because the ground is flattened around it, and the sampled
 * ground then gives the trees their height. Nearly everything drawn goes through Piece, which
 * joins a mesh and a material into one placed object. Small vertical offsets between ground, road,
 * plaza and marker keep overlapping flat surfaces apart, so heights in different places depend on
 * each other.
 */
#include "scenes/showroom/showroom.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_settings.h"
#include "scenes/showroom/showroom_behaviours.h"

namespace ks {

namespace {

// Position and rotation are local: relative to parent when one is given, otherwise to the world.
// Mesh and material are shared pointers, so callers can pass the same ones to many pieces. The
// returned object lets the caller add components or change the renderer.
GameObject& Piece(World& w, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                  Vector3 pos, Vector3 euler = {}, Transform* parent = nullptr) {
    GameObject& go = w.CreateObject(name, parent);
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalEulerAngles(euler);
    go.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

/// Alternating red and white blocks along v (curbs).
std::shared_ptr<Texture2D> CurbStripes() {
    auto t = std::make_shared<Texture2D>(8, 64);
    t->name = "Curb";
    t->filterMode = FilterMode::Bilinear;
    // Half the rows are red and half white. At the curb's 2 metres per tile, each block is 1 m
    // long.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, y < 32 ? Color(0.85f, 0.12f, 0.1f) : Color(0.95f, 0.95f, 0.93f));
    t->Apply();
    return t;
}

/// A soft ring for the marker decal on the plaza.
std::shared_ptr<Texture2D> Ring() {
    const int n = 128;
    auto t = std::make_shared<Texture2D>(n, n);
    t->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance from the centre, scaled so that 1 is the middle of an edge; the 0.5 samples
            // pixel centres. Alpha peaks at 0.82 and fades to zero 0.07 to either side, so d =
            // 0.785 gives 0.5, while the centre and corners are fully transparent.
            const float d = Vector2::Distance({x + 0.5f, y + 0.5f}, {n * 0.5f, n * 0.5f}) / (n * 0.5f);
            const float a = Mathf::Clamp01(1.0f - Mathf::Abs(d - 0.82f) / 0.07f);
            t->SetPixel(x, y, Color(1, 1, 1, a));
        }
    t->Apply();
    return t;
}

/// A display bike built from primitives, its wheels' axles along x.
void Bike(World& w, Transform& root, Color paint) {
    auto body = LitMaterial(paint, 0.7f);
    auto dark = LitMaterial(Color(0.08f, 0.08f, 0.09f), 0.3f);
    auto chrome = LitMaterial(Color(0.8f, 0.82f, 0.85f), 0.9f);
    auto tyre = MeshBuilder::Torus(0.31f, 0.11f, 36, 12);
    auto rim = MeshBuilder::Cylinder(0.24f, 0.08f, 24);
    // The axle height of 0.42 is the sum of the tyre's two radii, 0.31 + 0.11, so the tyres rest
    // on the root's y = 0. The 90 degree roll turns the wheel axis from y to x.
    for (float z : {-0.72f, 0.72f}) {
        Piece(w, "Tyre", tyre, dark, {0, 0.42f, z}, {0, 0, 90}, &root);
        Piece(w, "Rim", rim, chrome, {0, 0.42f, z}, {0, 0, 90}, &root);
    }
    Piece(w, "Body", MeshBuilder::Box({0.32f, 0.34f, 0.9f}), body, {0, 0.72f, -0.05f}, {-8, 0, 0}, &root);
    Piece(w, "Tank", MeshBuilder::Capsule(0.2f, 0.75f, 20, 6), body, {0, 0.98f, 0.18f}, {80, 0, 0}, &root);
    Piece(w, "Seat", MeshBuilder::Box({0.28f, 0.1f, 0.6f}), dark, {0, 1.02f, -0.38f}, {-4, 0, 0}, &root);
    // Fork, bars and lamp sit at positive z, which makes +z the front of the bike.
    Piece(w, "Fork", MeshBuilder::Cylinder(0.035f, 0.8f, 10), chrome, {0, 0.8f, 0.62f}, {-25, 0, 0}, &root);
    Piece(w, "Bars", MeshBuilder::Capsule(0.03f, 0.75f, 10, 4), dark, {0, 1.2f, 0.48f}, {0, 0, 90}, &root);
    Piece(w, "Exhaust", MeshBuilder::Cylinder(0.06f, 0.7f, 14), chrome, {0.2f, 0.45f, -0.45f}, {80, 0, 0},
          &root);
    Piece(w, "Lamp", MeshBuilder::Sphere(0.09f, 14, 8), LitMaterial(Color(1, 0.95f, 0.8f)), {0, 1.05f, 0.66f},
          {}, &root)
        .GetComponent<MeshRenderer>()
        ->material()
        .SetColor("_EmissionColor", Color(1.0f, 0.9f, 0.6f));
}

// Three waves of falling size and length make broad hills with finer bumps. The amplitudes add up
// to 7.8, so with the 3.0 offset the result stays between -4.8 and 10.8 m.
float Hills(float x, float z) {
    return 4.5f * std::sin(x * 0.021f + 0.7f) * std::cos(z * 0.017f) +
           2.5f * std::sin(x * 0.05f + z * 0.043f) + 0.8f * std::sin(x * 0.13f - z * 0.11f) + 3.0f;
}

}  // namespace

void BuildShowroom(World& world, const ShowroomSettings& settings) {
    RenderSettings& rs = RenderSettings::Of(world);
    rs.ambientSkyColor = Color(0.66f, 0.74f, 0.86f);
    rs.ambientGroundColor = Color(0.50f, 0.44f, 0.36f);
    rs.ambientIntensity = 0.5f;
    rs.fogDensity = 0.0048f;
    rs.shadowDistance = 50.0f;
    rs.skybox->SetColor("_DayTopColor", Color(0.16f, 0.38f, 0.78f));
    rs.skybox->SetColor("_DayHorizonColor", Color(0.90f, 0.86f, 0.78f));

    // Camera and sun.
    GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({-3.6f, 1.9f, -6.2f});
    cam.transform().LookAt({0.6f, 0.9f, 1.8f});
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.farClipPlane = 600.0f;

    GameObject& sunObject = world.CreateObject("Sun");
    // From behind the camera's left shoulder: faces towards the player are lit and shadows fall
    // sideways across the plaza, where they can be seen.
    sunObject.transform().SetEulerAngles({36.0f, 70.0f, 0.0f});
    Light& sun = sunObject.AddComponent<Light>();
    sun.color = Color(1.0f, 0.88f, 0.70f);
    sun.intensity = 1.7f;
    sun.shadowSoftness = 1.6f;

    // The road: a closed loop passing in front of the plaza.
    const Spline road({{-70, 0, 7},
                       {-20, 0, 8},
                       {30, 0, 10},
                       {80, 0, 24},
                       {110, 0, 80},
                       {60, 0, 130},
                       {-30, 0, 125},
                       {-100, 0, 90},
                       {-115, 0, 35}},
                      true);
    // Fades the hills out near the road and the plaza. The smaller of the two distances counts, so
    // either one is enough to flatten the ground; within 7 m of the road's centreline, or inside
    // the plaza's margin, t is 0. Over the next 25 m a smoothstep raises the hills without a
    // crease: at 19.5 m from the road and far from the plaza, flat is 12.5, t is 0.5 and half the
    // hill height applies. The final -0.05 keeps level ground below the road and the plaza top.
    auto ground = [&](float x, float z) {
        const float roadDist = Vector3::Distance(road.NearestOnGround({x, 0, z}).position, {x, 0, z});
        const float plazaDist = Mathf::Max(Mathf::Abs(x) - 14.0f, Mathf::Abs(z) - 10.0f);
        const float flat = Mathf::Min(roadDist - 7.0f, plazaDist);
        const float t = Mathf::Clamp01(flat / 25.0f);
        return Hills(x, z) * t * t * (3 - 2 * t) - 0.05f;
    };
    // With the default 129 samples there are 128 cells along each side, about 3.9 m each, and
    // tiles of 32 cells divide them evenly into 4 by 4.
    const HeightField field =
        HeightField::FromFunction(500, 500, settings.terrainSamples, settings.terrainSamples, ground);
    auto grass = LitMaterial(Color(0.86f, 0.9f, 0.8f), 0.05f, ProceduralTextures::Grass(256));
    // In tiles, so that the ground out of view is not drawn at all.
    GameObject& terrain = world.CreateObject("Terrain");
    for (auto& tile : MeshBuilder::TerrainTiles(field, settings.terrainTileCells, 6.0f))
        Piece(world, "TerrainTile", std::move(tile), grass, {}, {}, &terrain.transform())
            .GetComponent<MeshRenderer>()
            ->castShadows = false;

    auto asphalt = LitMaterial(Color(1, 1, 1), 0.25f, ProceduralTextures::Asphalt(256, true));
    // Lifted to 0.02, which is 7 cm above the flattened ground, so that the two surfaces do not
    // fight for the same depth.
    Piece(world, "Road", MeshBuilder::Road(road, 8.0f, 1.5f, 8.0f), asphalt, {0, 0.02f, 0});
    MeshBuilder::RibbonSettings curb;
    curb.spacing = 1.5f;
    curb.metresPerTile = 2.0f;
    auto curbMat = LitMaterial(Color(1, 1, 1), 0.2f, CurbStripes());
    for (float side : {-1.0f, 1.0f}) {
        const float e = side * 4.0f;
        // Each profile starts or ends at the road's edge, 4 m from the centreline, and slopes down
        // on the outer side. Both lists run from smaller to larger x, so the two ribbons keep the
        // same facing; reversing one would turn it over.
        curb.profile = side < 0 ? std::vector<Vector2>{{e - 0.6f, 0.0f}, {e - 0.5f, 0.12f}, {e, 0.12f}}
                                : std::vector<Vector2>{{e, 0.12f}, {e + 0.5f, 0.12f}, {e + 0.6f, 0.0f}};
        Piece(world, "Curb", MeshBuilder::Ribbon(road, curb), curbMat, {0, 0.0f, 0});
    }

    // Plaza with a marker decal and the display.
    auto tiles = ProceduralTextures::Checker(64, 2, Color(0.56f, 0.55f, 0.52f), Color(0.52f, 0.51f, 0.49f));
    tiles->filterMode = FilterMode::Trilinear;
    auto plaza = LitMaterial(Color(1, 1, 1), 0.1f, tiles);
    // 13 by 6 repeats over 26 by 12 metres keep the checks square, one repeat every 2 m.
    plaza->mainTextureScale = {13.0f, 6.0f};
    // The box is 0.3 high and centred at -0.1, so its top is at 0.05. The marker at 0.06 lies 1 cm
    // above it.
    Piece(world, "Plaza", MeshBuilder::Box({26, 0.3f, 12}), plaza, {0, -0.1f, -2});
    auto marker = std::make_shared<Material>("Transparent");
    marker->SetColor(Color(1.0f, 0.85f, 0.2f, 0.85f));
    marker->SetMainTexture(Ring());
    Piece(world, "Marker", MeshBuilder::Plane({2.6f, 2.6f}), marker, {3.2f, 0.06f, -3.4f});

    GameObject& turntable = Piece(world, "Turntable", MeshBuilder::Cylinder(1.9f, 0.12f, 48),
                                  LitMaterial(Color(0.46f, 0.48f, 0.52f), 0.5f), {0, 0.06f, 0});
    turntable.AddComponent<Turntable>().speed = 12.0f;
    // As a child of the turntable the bike turns with it. The disc is 0.12 thick, so a local
    // height of 0.06 puts the tyres on its upper face.
    GameObject& bike = world.CreateObject("Bike", &turntable.transform());
    bike.transform().SetLocalPosition({0, 0.06f, 0});
    bike.transform().SetLocalEulerAngles({0, 70, 0});
    Bike(world, bike.transform(), Color(0.9f, 0.12f, 0.08f));

    // Crates and spare wheels around the display.
    const Color crateColors[] = {Color(0.95f, 0.55f, 0.08f), Color(0.1f, 0.45f, 0.9f),
                                 Color(0.98f, 0.82f, 0.1f), Color(0.15f, 0.7f, 0.35f)};
    auto crate = MeshBuilder::Box({1, 1, 1});
    // Centres for 1 m boxes: 0.55 is half a box above the plaza top at 0.05. The third, at 1.55,
    // rests across the first two.
    const Vector3 crateSpots[] = {{4.2f, 0.55f, 1.2f},  {5.3f, 0.55f, 1.0f}, {4.7f, 1.55f, 1.1f},
                                  {-6.4f, 0.55f, 2.6f}, {-5.5f, 0.4f, 0.3f}, {6.5f, 0.55f, -1.4f}};
    // Six crates share four colours, so the last two reuse the first two. Each is turned 17
    // degrees further than the one before.
    for (int i = 0; i < 6; ++i) {
        GameObject& c = Piece(world, "Crate", crate, LitMaterial(crateColors[i % 4], 0.3f), crateSpots[i],
                              {0, i * 17.0f, 0});
        if (i == 4) c.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    }
    auto tyre = MeshBuilder::Torus(0.34f, 0.12f, 36, 12);
    auto darkRubber = LitMaterial(Color(0.07f, 0.07f, 0.08f), 0.35f);
    auto rim = MeshBuilder::Cylinder(0.26f, 0.09f, 24);
    auto gold = LitMaterial(Color(0.95f, 0.7f, 0.2f), 0.8f);
    // Tyre and rim are separate objects given the same position and rotation, so change both
    // together. Each wheel leans 8 degrees more than the last: 90, 82, then 74.
    for (int i = 0; i < 3; ++i) {
        const Vector3 p{-3.4f - i * 0.95f, 0.47f, 1.2f + i * 0.35f};
        Piece(world, "Wheel", tyre, darkRubber, p, {0, 15.0f * i, 90 - 8.0f * i});
        Piece(world, "WheelRim", rim, gold, p, {0, 15.0f * i, 90 - 8.0f * i});
    }
    auto bollard = MeshBuilder::Capsule(0.15f, 1.0f, 14, 5);
    auto orange = LitMaterial(Color(1.0f, 0.42f, 0.05f), 0.4f);
    for (int i = 0; i < 7; ++i) Piece(world, "Bollard", bollard, orange, {-9.0f + i * 3.0f, 0.5f, 3.6f});

    // A lamp post with a warm point light.
    Piece(world, "LampPost", MeshBuilder::Cylinder(0.07f, 4.0f, 12), LitMaterial(Color(0.2f, 0.2f, 0.22f)),
          {8.5f, 2.0f, -3.0f});
    GameObject& bulb = Piece(world, "Bulb", MeshBuilder::Sphere(0.22f, 16, 10),
                             LitMaterial(Color(1, 0.9f, 0.7f)), {8.5f, 4.1f, -3.0f});
    bulb.GetComponent<MeshRenderer>()->material().SetColor("_EmissionColor", Color(1.0f, 0.85f, 0.55f));
    // The point light sits at the centre of this sphere; if the bulb cast shadows, it could block
    // its own light.
    bulb.GetComponent<MeshRenderer>()->castShadows = false;
    Light& lamp = bulb.AddComponent<Light>();
    lamp.type = LightType::Point;
    lamp.color = Color(1.0f, 0.75f, 0.45f);
    lamp.intensity = 1.2f;
    lamp.range = 9.0f;

    // Trees on the hills, in rings outward so the fog has something to swallow.
    auto trunk = MeshBuilder::Cylinder(0.18f, 2.2f, 8);
    auto canopy = MeshBuilder::Sphere(1.5f, 10, 7);
    auto bark = LitMaterial(Color(0.36f, 0.26f, 0.18f));
    auto leaves = LitMaterial(Color(0.28f, 0.48f, 0.22f), 0.05f);
    // A fixed seed plants the same forest on every build. Adding, removing or reordering rnd calls
    // moves the trees that follow.
    uint32_t seed = 12345;
    auto rnd = [&] {
        // Unsigned overflow wraps, as this generator needs. The low bits of such a sequence are
        // the least random, so the upper 24 are kept; a float holds them exactly, and the result
        // is at least 0 and always below 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // At most 20 tries per requested tree, 800 for the default 40, so the loop ends even when the
    // road rejects many spots; fewer trees may then be placed. The minimum distance of 22 m clears
    // the plaza's flat area, whose corners are about 17.2 m from the origin.
    for (int i = 0, placed = 0; placed < settings.trees && i < settings.trees * 20; ++i) {
        const float angle = rnd() * 2.0f * Mathf::PI;
        const float dist = 22.0f + rnd() * 200.0f;
        const float x = Mathf::Sin(angle) * dist, z = Mathf::Cos(angle) * dist;
        if (Vector3::Distance(road.NearestOnGround({x, 0, z}).position, {x, 0, z}) < 9.0f) continue;
        const float y = field.HeightAt(x, z);
        const float s = 0.8f + rnd() * 0.6f;
        GameObject& t = world.CreateObject("Tree");
        // The tree's origin is at its foot: the 2.2 m trunk is centred 1.1 m up. Scaling the
        // parent therefore keeps the trunk standing on the ground.
        t.transform().SetPosition({x, y, z});
        t.transform().SetLocalScale({s, s, s});
        Piece(world, "Trunk", trunk, bark, {0, 1.1f, 0}, {}, &t.transform());
        Piece(world, "Canopy", canopy, leaves, {0, 3.0f, 0}, {0, rnd() * 90.0f, 0}, &t.transform());
        ++placed;
    }
    for (int i = 0; i < settings.extraCrates; ++i) {
        const float x = -12.0f + static_cast<float>(i % 12) * 2.2f,
                    z = 6.0f + static_cast<float>(i / 12) * 2.2f;
        Piece(world, "Crate", MeshBuilder::Sphere(0.6f, 16, 12), LitMaterial(crateColors[i % 4], 0.3f),
              {x, field.HeightAt(x, z) + 0.6f, z + 10.0f});
    }

    world.CreateObject("Overlay").AddComponent<ShowroomOverlay>();
}

void RegisterShowroomScene(SceneRegistry& registry) {
    registry.Register("Showroom", [](World& w) { BuildShowroom(w); });
    registry.Register("ShowroomHeavy", [](World& w) {
        // 289 samples give 288 cells a side, which 48-cell tiles divide into 6 by 6. The ground
        // alone is then 2 * 288 * 288 = 165,888 triangles.
        ShowroomSettings heavy;
        heavy.terrainSamples = 289;
        heavy.terrainTileCells = 48;
        heavy.trees = 110;
        heavy.extraCrates = 48;
        BuildShowroom(w, heavy);
    });
}

}  // namespace ks

/*
 * Builds the menu's backdrop from primitive meshes and returns handles to the parts other code
 * must reach. Piece puts a mesh and a material on one object; the bikes, façades, arch and street
 * lamps are assembled from such pieces. BuildMenuPlaza sets sky and sun first, then lays ground,
 * props and the chest spot, and ends with the camera and the listener. The world owns the objects,
 * while the returned struct holds handles and the poses for the camera flight. PrepareMenuPlaza
 * goes before it, so that the ground textures are already under way.
 */
#include "scenes/menu/menu_plaza.h"

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_settings.h"
#include "menus/light_blink.h"
#include "rider/cameras/spinners.h"
#include "scenes/prefabs/bike_preview.h"
#include "scenes/prefabs/traffic_cone.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::GameObject;
using ks::Vector3;

// Position and angles (in degrees) are local to the parent, or the world's own when there is none.
// Mesh and material are shared pointers, so callers pass the same ones again for repeated parts;
// changing such a material later changes every piece that uses it.
GameObject& Piece(ks::World& w, const std::string& name, std::shared_ptr<ks::Mesh> mesh,
                  std::shared_ptr<ks::Material> mat, Vector3 pos, Vector3 euler = {},
                  ks::Transform* parent = nullptr) {
    GameObject& go = w.CreateObject(name, parent);
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalEulerAngles(euler);
    go.AddComponent<ks::MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

std::shared_ptr<ks::Material> Glowing(Color c, Color glow) {
    auto m = ks::LitMaterial(c, 0.3f);
    m->SetColor("_EmissionColor", glow);
    return m;
}

// A façade: dark wall, rows of windows, some of them lit.
std::shared_ptr<ks::Texture2D> Windows(unsigned seed) {
    const int w = 64, h = 128;
    auto t = std::make_shared<ks::Texture2D>(w, h, Color(0.0f, 0.0f, 0.0f));
    t->filterMode = ks::FilterMode::Bilinear;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The façade is a grid of 16-pixel cells, 4 across and 8 up, each with an 8 by 8
            // window at x 4 to 11 and y 5 to 12. The rest of the cell is wall.
            const bool window = (x % 16) >= 4 && (x % 16) < 12 && (y % 16) >= 5 && (y % 16) < 13;
            seed = seed * 1103515245u + 12345u;
            // The hash depends on the cell and not on the pixel, so a window is lit or dark as a
            // whole. Cell (0, 0) hashes to 0, and 0 % 3 leaves it dark; its neighbour (1, 0) gives
            // 83389 % 3 = 1 and is lit.
            const unsigned cell = static_cast<unsigned>((x / 16) * 31 + (y / 16) * 17) * 2654435761u;
            const bool lit = window && ((cell >> 13) % 3 != 0);
            t->SetPixel(x, y,
                        lit      ? Color(1.0f, 0.78f, 0.45f)
                        : window ? Color(0.05f, 0.06f, 0.09f)
                                 : Color(0, 0, 0));
        }
    t->Apply();
    return t;
}

// A display bike of primitives, its wheels' axles along x.
void DisplayBike(ks::World& w, ks::Transform& root, Color paint) {
    auto body = ks::LitMaterial(paint, 0.7f);
    auto dark = ks::LitMaterial(Color(0.08f, 0.08f, 0.09f), 0.3f);
    auto chrome = ks::LitMaterial(Color(0.8f, 0.82f, 0.85f), 0.9f);
    auto tyre = ks::MeshBuilder::Torus(0.31f, 0.11f, 36, 12);
    auto rim = ks::MeshBuilder::Cylinder(0.24f, 0.08f, 24);
    // The wheel centres are at 0.42, the sum of the torus's 0.31 and 0.11, so the tyres touch y =
    // 0. Keep the three numbers in step: callers place a bike by the height of the surface it
    // stands on.
    for (float z : {-0.72f, 0.72f}) {
        Piece(w, "Tyre", tyre, dark, {0, 0.42f, z}, {0, 0, 90}, &root);
        Piece(w, "Rim", rim, chrome, {0, 0.42f, z}, {0, 0, 90}, &root);
    }
    Piece(w, "Body", ks::MeshBuilder::Box({0.32f, 0.34f, 0.9f}), body, {0, 0.72f, -0.05f}, {-8, 0, 0}, &root);
    Piece(w, "Tank", ks::MeshBuilder::Capsule(0.2f, 0.75f, 20, 6), body, {0, 0.98f, 0.18f}, {80, 0, 0},
          &root);
    Piece(w, "Seat", ks::MeshBuilder::Box({0.28f, 0.1f, 0.6f}), dark, {0, 1.02f, -0.38f}, {-4, 0, 0}, &root);
    Piece(w, "Fork", ks::MeshBuilder::Cylinder(0.035f, 0.8f, 10), chrome, {0, 0.8f, 0.62f}, {-25, 0, 0},
          &root);
    Piece(w, "Bars", ks::MeshBuilder::Capsule(0.03f, 0.75f, 10, 4), dark, {0, 1.2f, 0.48f}, {0, 0, 90},
          &root);
    Piece(w, "Exhaust", ks::MeshBuilder::Cylinder(0.06f, 0.7f, 14), chrome, {0.2f, 0.45f, -0.45f}, {80, 0, 0},
          &root);
    Piece(w, "Lamp", ks::MeshBuilder::Sphere(0.09f, 14, 8),
          Glowing(Color(1, 0.95f, 0.8f), Color(1.0f, 0.9f, 0.6f)), {0, 1.05f, 0.66f}, {}, &root);
}

GameObject& Bike(ks::World& w, const char* name, Color paint, Vector3 at, float yaw,
                 ks::Transform* parent = nullptr) {
    GameObject& bike = w.CreateObject(name, parent);
    bike.transform().SetLocalPosition(at);
    bike.transform().SetLocalEulerAngles({0, yaw, 0});
    DisplayBike(w, bike.transform(), paint);
    return bike;
}

void Dusk(ks::World& world) {
    ks::RenderSettings& rs = ks::RenderSettings::Of(world);
    rs.ambientSkyColor = Color(0.42f, 0.40f, 0.58f);
    rs.ambientGroundColor = Color(0.30f, 0.22f, 0.20f);
    rs.ambientIntensity = 0.55f;
    rs.fogColor = Color(0.55f, 0.42f, 0.45f);
    rs.fogDensity = 0.006f;
    rs.shadowDistance = 45.0f;
    // The sky is a mix of the day and the night colours, so both sets are given here and a change
    // to either shows. The skybox must already exist, since it is used without a check.
    rs.skybox->SetFloat("_Blend", 0.45f);
    rs.skybox->SetColor("_DayTopColor", Color(0.22f, 0.26f, 0.52f));
    rs.skybox->SetColor("_DayHorizonColor", Color(0.98f, 0.58f, 0.34f));
    rs.skybox->SetColor("_NightTopColor", Color(0.05f, 0.06f, 0.16f));
    rs.skybox->SetColor("_NightHorizonColor", Color(0.45f, 0.24f, 0.30f));

    GameObject& sun = world.CreateObject("Sun");
    // Low in the west, behind the buildings' left: long shadows across the plaza.
    sun.transform().SetEulerAngles({14.0f, 60.0f, 0.0f});
    ks::Light& light = sun.AddComponent<ks::Light>();
    light.color = Color(1.0f, 0.62f, 0.38f);
    light.intensity = 1.25f;
    light.shadowSoftness = 2.0f;
}

GameObject& Buildings(ks::World& world) {
    GameObject& city = world.CreateObject("Edificios");
    auto box = ks::MeshBuilder::Box();
    const Color walls[] = {Color(0.55f, 0.50f, 0.52f), Color(0.46f, 0.48f, 0.56f), Color(0.62f, 0.52f, 0.44f),
                           Color(0.40f, 0.42f, 0.46f)};
    struct Block {
        float x, z, w, d, h;
    };
    const Block blocks[] = {{-22, 22, 9, 8, 16}, {-12, 26, 8, 7, 24}, {-2, 28, 10, 8, 12},
                            {9, 26, 8, 8, 20},   {19, 23, 9, 7, 14},  {28, 16, 7, 9, 26},
                            {-30, 12, 8, 9, 11}, {-34, -2, 8, 9, 18}, {32, 2, 8, 9, 10}};
    int i = 0;
    for (const Block& b : blocks) {
        auto m = ks::LitMaterial(walls[i % 4], 0.15f, Windows(static_cast<unsigned>(i)));
        // The façade doubles as its own emission mask: the black wall gives off nothing and the
        // bright windows glow.
        m->SetTexture("_EmissionMap", m->GetTexture("_MainTex"));
        m->SetColor("_EmissionColor", Color(1.0f, 0.8f, 0.55f));
        // One repeat covers 6 units of width and 12 of height, so cells come out 1.5 units each
        // way on every front, whatever the block's size. A block 9 wide gets 1.5 repeats, which is
        // 6 windows across.
        m->mainTextureScale = {b.w / 6.0f, b.h / 12.0f};
        m->SetColor(walls[i % 4]);
        // Half the height lifts the centred box onto the ground: a block 16 high sits at y = 8.
        // The increment comes after the last use of i as an index, so the first block takes wall 0
        // and is named Edificio1.
        GameObject& block = Piece(world, "Edificio" + std::to_string(++i), box, m, {b.x, b.h * 0.5f, b.z}, {},
                                  &city.transform());
        block.transform().SetLocalScale({b.w, b.h, b.d});
    }
    return city;
}

}  // namespace

void PrepareMenuPlaza() {
    // The same surfaces BuildMenuPlaza asks for below.
    ks::ProceduralTextures::PrepareGrass(256);
    // The size and the flag must match the calls in BuildMenuPlaza; if they drift apart, what is
    // prepared here is not what gets asked for there.
    ks::ProceduralTextures::PrepareAsphalt(256, true);
}

MenuPlaza BuildMenuPlaza(ks::World& world) {
    MenuPlaza plaza;
    Dusk(world);

    // Ground, plaza and the road past it.
    auto grass = ks::LitMaterial(Color(0.55f, 0.62f, 0.48f), 0.05f, ks::ProceduralTextures::Grass(256));
    grass->mainTextureScale = {40.0f, 40.0f};
    // The ground lies 0.02 below zero so that it does not flicker through the paving, whose box is
    // 0.2 thick and centred at -0.1, which puts its top at exactly 0.
    Piece(world, "Ground", ks::MeshBuilder::Plane({400, 400}), grass, {0, -0.02f, 0});
    auto tiles =
        ks::ProceduralTextures::Checker(64, 2, Color(0.60f, 0.57f, 0.55f), Color(0.54f, 0.52f, 0.50f));
    tiles->filterMode = ks::FilterMode::Trilinear;
    auto paving = ks::LitMaterial(Color(1, 1, 1), 0.12f, tiles);
    paving->mainTextureScale = {24.0f, 18.0f};
    Piece(world, "Plaza", ks::MeshBuilder::Box({60, 0.2f, 44}), paving, {0, -0.1f, 6});
    auto asphalt = ks::LitMaterial(Color(1, 1, 1), 0.25f, ks::ProceduralTextures::Asphalt(256, true));
    asphalt->mainTextureScale = {1.0f, 20.0f};
    Piece(world, "Road", ks::MeshBuilder::Box({9, 0.04f, 160}), asphalt, {0, 0.01f, -28}, {0, 90, 0});

    plaza.Edificios = &Buildings(world);

    // Cones in a slalom line, and the time-trial bike by its start arch.
    GameObject& cones = world.CreateObject("Conos");
    const ConeLook look = MakeConeLook();
    // Cones step 2.4 along x from -9 to 5.4, while z switches between 4.0 and 5.2 to make the
    // slalom. All seven share one mesh and one material.
    for (int i = 0; i < 7; ++i)
        Piece(world, "Cono" + std::to_string(i + 1), look.mesh, look.material,
              {-9.0f + static_cast<float>(i) * 2.4f, 0.0f, 4.0f + (i % 2) * 1.2f}, {}, &cones.transform());
    plaza.Conos = &cones;

    GameObject& trial = world.CreateObject("MotoTimeTrial");
    // Arch, bike and lamps are children with local positions, so moving or hiding this one object
    // takes the whole set along.
    trial.transform().SetPosition({7.5f, 0.0f, 6.0f});
    auto archPaint = ks::LitMaterial(Color(0.95f, 0.78f, 0.15f), 0.4f);
    for (float x : {-2.2f, 2.2f})
        Piece(world, "ArchPost", ks::MeshBuilder::Box({0.3f, 3.2f, 0.3f}), archPaint, {x, 1.6f, 1.6f}, {},
              &trial.transform());
    // The beam is 4.7 long to end flush with the posts: 2 × 2.2 between their centres plus one
    // post's width of 0.3. Its top is at 3.55, just under the lamps' centres at 3.7.
    Piece(world, "ArchBeam", ks::MeshBuilder::Box({4.7f, 0.5f, 0.35f}), archPaint, {0, 3.3f, 1.6f}, {},
          &trial.transform());
    Bike(world, "TrialBike", Color(0.12f, 0.45f, 0.92f), {0, 0, 0}, 10.0f, &trial.transform());
    // Warning lamps on the arch, blinking in turn.
    lightBlink& blink = trial.AddComponent<lightBlink>();
    blink.alternateBlink = true;
    blink.blinkTime = 0.5f;
    for (int i = 0; i < 4; ++i) {
        GameObject& lamp =
            Piece(world, "WarningLight" + std::to_string(i + 1), ks::MeshBuilder::Sphere(0.16f, 12, 8),
                  Glowing(Color(1.0f, 0.35f, 0.05f), Color(1.0f, 0.3f, 0.02f)),
                  {-1.65f + static_cast<float>(i) * 1.1f, 3.7f, 1.6f}, {}, &trial.transform());
        lamp.GetComponent<ks::MeshRenderer>()->castShadows = false;
        blink.blinkLight.emplace_back(lamp);
        plaza.warningLights.emplace_back(lamp);
    }
    plaza.MotoTimeTrial = &trial;

    // The display bike in front of the camera, on a low plinth.
    Piece(world, "Plinth", ks::MeshBuilder::Cylinder(1.6f, 0.16f, 40),
          ks::LitMaterial(Color(0.2f, 0.21f, 0.24f), 0.6f), {-1.5f, 0.08f, -1.0f});
    // Both bikes share one place and angle and would run through each other if shown together;
    // choosing between them is left to the holder of the handles. Their height of 0.16 is the
    // plinth's top, so change it along with the plinth.
    plaza.Moto = &Bike(world, "Moto", Color(0.93f, 0.30f, 0.04f), {-1.5f, 0.16f, -1.0f}, 58.0f);
    plaza.Moto2 = &Bike(world, "Moto2", Color(0.2f, 0.75f, 0.3f), {-1.5f, 0.16f, -1.0f}, 58.0f);

    // Street lamps with warm lights.
    for (float x : {-14.0f, 14.0f}) {
        Piece(world, "LampPost", ks::MeshBuilder::Cylinder(0.08f, 4.5f, 12),
              ks::LitMaterial(Color(0.15f, 0.15f, 0.17f)), {x, 2.25f, 0.0f});
        GameObject& bulb = Piece(world, "Bulb", ks::MeshBuilder::Sphere(0.25f, 16, 10),
                                 Glowing(Color(1, 0.9f, 0.7f), Color(1.0f, 0.85f, 0.55f)), {x, 4.6f, 0.0f});
        // The point light sits at the centre of this sphere, so a bulb that cast shadows would
        // enclose its own light.
        bulb.GetComponent<ks::MeshRenderer>()->castShadows = false;
        ks::Light& lamp = bulb.AddComponent<ks::Light>();
        lamp.type = ks::LightType::Point;
        lamp.color = Color(1.0f, 0.72f, 0.42f);
        lamp.intensity = 1.3f;
        lamp.range = 12.0f;
    }

    // Where the reward chest stands, beside the display bike (the chest's builder puts it there).
    GameObject& chestSpot = world.CreateObject("ChestSpot");
    chestSpot.transform().SetPosition({0.6f, 0.0f, -3.3f});
    chestSpot.transform().SetRotation(ks::Quaternion::Euler(0.0f, 20.0f, 0.0f));
    plaza.chestSpot = &chestSpot;

    // The main camera flies in from high over the road; it leaves the previews' layer to their cameras.
    plaza.flightStart = {-18.0f, 26.0f, -46.0f};
    plaza.flightEnd = {-6.2f, 2.3f, -8.6f};
    // Each rotation is aimed from the camera's position at a fixed point, here (1.2, 1, 4). The
    // positions must be set first, and moving one keeps its target in view.
    plaza.flightEndRotation = ks::Quaternion::LookRotation(Vector3{1.2f, 1.0f, 4.0f} - plaza.flightEnd);
    plaza.flightStartRotation = ks::Quaternion::LookRotation(Vector3{0.0f, 4.0f, 10.0f} - plaza.flightStart);
    GameObject& main = world.CreateObject("CamaraPrincipal");
    main.SetTag("MainCamera");
    // The camera waits in the flight's first pose, so nothing jumps when the flight begins.
    main.transform().SetPosition(plaza.flightStart);
    main.transform().SetRotation(plaza.flightStartRotation);
    ks::Camera& camera = main.AddComponent<ks::Camera>();
    camera.fieldOfView = 52.0f;
    camera.farClipPlane = 500.0f;
    camera.cullingMask = kWithoutPreviewLayer;
    plaza.CamaraPrincipal = &main;

    // The listener has its own object at the origin and not on the camera, so the flight does not
    // change what is heard.
    world.CreateObject("Listener").AddComponent<ks::AudioListener>();
    return plaza;
}

}  // namespace kickstand

/*
 * Builds the lab's land, sea and shore scenery once, from the layout constants. Ground that must
 * carry a bike goes through Slab, which gives the drawn box a matching collider; the sea and the
 * scenery go through Show alone and have none. Palms and rocks are gathered into three merged
 * meshes, placed by a generator with a fixed start value, so the order of its draws decides where
 * everything stands.
 */
#include "scenes/mission_lab/lab_ground.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "scenes/mission_lab/lab_layout.h"
#include "scenes/prefabs/collider_parts.h"
#include "scenes/prefabs/mesh_kit.h"
#include "scenes/test_track/track_scenery.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector2;
using ks::Vector3;

ks::GameObject& Show(ks::World& w, const char* name, std::shared_ptr<ks::Mesh> mesh,
                     std::shared_ptr<ks::Material> material, bool shadows = false) {
    ks::GameObject& o = w.CreateObject(name);
    o.AddComponent<ks::MeshRenderer>(std::move(mesh), std::move(material)).castShadows = shadows;
    return o;
}

/// A solid slab: drawn and collided as one box, its top face at `top`.
ks::GameObject& Slab(ks::World& w, const char* name, Vector3 centreTop, Vector3 size,
                     std::shared_ptr<ks::Material> material, Quaternion rotation = Quaternion::identity()) {
    ks::GameObject& o = Show(w, name, ks::MeshBuilder::Box(size), std::move(material));
    // The box is centred on its object, so the centre sits half a thickness below the top,
    // measured along the slab's own up axis; that keeps centreTop on the top face even when
    // tilted. SeaFloor, 2 m thick with its top at -1.5, is centred at -2.5.
    o.transform().SetPositionAndRotation(centreTop - rotation * Vector3{0.0f, size.y * 0.5f, 0.0f}, rotation);
    ColliderParts::AddBox(o, size);
    return o;
}

std::shared_ptr<ks::Material> Textured(Color c, float gloss, std::shared_ptr<ks::Texture2D> t,
                                       Vector2 tiles) {
    auto m = ks::LitMaterial(c, gloss, std::move(t));
    m->mainTextureScale = tiles;
    return m;
}

/// The same palms and rocks on every run.
struct Scatter {
    uint32_t state = 0x2545f491u;
    float Range(float a, float b) {
        // Unsigned overflow wraps, which the sequence relies on. The shift keeps the upper 24
        // bits, which a float holds exactly, and dividing by 2^24 gives a fraction from 0 up to
        // but not including 1.
        state = state * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};

void BuildShoreScenery(ks::World& w) {
    static const auto box = ks::MeshBuilder::Box();
    static const auto crown = ks::MeshBuilder::Sphere(0.5f, 8, 5);
    MeshKit trunks, fronds, rocks;
    Scatter rng;
    // Palms along the flat's north and east shore, outside every lane.
    for (int i = 0; i < 70; ++i) {
        const bool north = i % 2 == 0;
        const float x = north ? rng.Range(lab::kFlatXMin + 5, lab::kFlatXMax - 5) : rng.Range(730, 760);
        const float z = north ? rng.Range(706, 730) : rng.Range(lab::kFlatZMin + 5, lab::kFlatZMax + 20);
        // Adding or removing a draw anywhere here moves every later palm and all the rocks, since
        // they share one sequence.
        const float h = rng.Range(5.0f, 8.0f);
        const float lean = rng.Range(-8, 8);
        const Vector3 foot{x, lab::kFlatTop - 0.8f, z};
        const Quaternion tilt = Quaternion::Euler(lean, rng.Range(0, 360), 0);
        trunks.Add(*box, foot + tilt * Vector3{0, h * 0.5f, 0}, tilt, {0.35f, h, 0.35f});
        const Vector3 top = foot + tilt * Vector3{0, h, 0};
        for (int f = 0; f < 5; ++f) {
            // Five fronds 72 degrees apart close the full circle, each pitched 25 degrees. Its
            // centre is pushed 1.3 m out along its own forward axis, so the fronds spread from the
            // trunk's top.
            const Quaternion fan = Quaternion::Euler(25, 72.0f * f + lean, 0);
            fronds.Add(*crown, top + fan * Vector3{0, 0, 1.3f}, fan, {0.9f, 0.25f, 3.0f});
        }
    }
    for (int i = 0; i < 60; ++i) {
        const float a = rng.Range(0, 6.283f);
        const float r = rng.Range(170, 230);
        const float s = rng.Range(1.5f, 5.0f);
        // The ring is stretched by 1.1 along x: a radius of 200 reaches 220 m in x but 200 m in z.
        // Rocks are centred at height 0, just above the sea's -0.3, so their lower halves are
        // mostly under water.
        rocks.Add(*crown, {577.0f + r * std::cos(a) * 1.1f, 0.0f, 560.0f + r * std::sin(a)},
                  Quaternion::Euler(rng.Range(0, 40), rng.Range(0, 360), 0), {s * 1.4f, s, s * 1.1f});
    }
    Show(w, "PalmTrunks", trunks.Build("PalmTrunks"), ks::LitMaterial(Color(0.45f, 0.34f, 0.22f), 0.1f),
         true);
    Show(w, "PalmFronds", fronds.Build("PalmFronds"), ks::LitMaterial(Color(0.22f, 0.55f, 0.2f), 0.1f), true);
    Show(w, "Rocks", rocks.Build("Rocks"), ks::LitMaterial(Color(0.5f, 0.48f, 0.45f), 0.15f));
}

}  // namespace

void BuildLabGround(ks::World& w) {
    BuildTrackAtmosphere(w);

    const float flatW = lab::kFlatXMax - lab::kFlatXMin, flatD = lab::kFlatZMax - lab::kFlatZMin;
    const Vector3 flatCentre{(lab::kFlatXMin + lab::kFlatXMax) * 0.5f, lab::kFlatTop,
                             (lab::kFlatZMin + lab::kFlatZMax) * 0.5f};
    Slab(w, "CoastalFlat", flatCentre, {flatW, 6.0f, flatD},
         Textured(Color(1.45f, 1.38f, 1.22f), 0.12f, ks::ProceduralTextures::Asphalt(256, false, 11),
                  {flatW / 24.0f, flatD / 24.0f}));
    // A sandy beach a little lower around the flat, and the sea beyond it.
    Slab(w, "Beach", flatCentre + Vector3{0, -0.9f, 0}, {flatW + 60, 6.0f, flatD + 60},
         ks::LitMaterial(Color(0.86f, 0.78f, 0.58f), 0.05f));
    auto sea = ks::LitMaterial(Color(0.12f, 0.42f, 0.6f), 0.85f);
    // Drawn only: a bike falls through the surface and lands on the floor 1.2 m below it.
    Show(w, "Sea", ks::MeshBuilder::Plane({2400, 2400}), sea).transform().SetPosition({300, -0.3f, 300});
    // The sea floor catches a bike that leaves the land.
    Slab(w, "SeaFloor", {300, -1.5f, 300}, {2400, 2.0f, 2400},
         ks::LitMaterial(Color(0.3f, 0.35f, 0.3f), 0.0f));

    // The pad at the full-restart point, and the causeway: east along z = 0, then north up onto the flat.
    auto road = Textured(Color(1, 1, 1), 0.22f, ks::ProceduralTextures::Asphalt(256, true, 3), {1, 40});
    Slab(w, "RestartPad", {0, 0.0f, -6}, {60, 3.0f, 60},
         Textured(Color(0.85f, 0.85f, 0.86f), 0.2f, ks::ProceduralTextures::Asphalt(256, false, 5), {6, 6}));
    // Centred at 245 and 430 long, it runs from x = 30, the pad's edge, to 460, which takes in the
    // northern leg's 445 to 459.
    Slab(w, "CausewayEast", {245, 0.0f, 0}, {430, 3.0f, 14}, road);
    const float rise = lab::kFlatTop, run = lab::kFlatZMin - (-7.0f);
    // Negative pitch raises the +z end. A rise of a tenth of the run gives about -5.7 degrees, and
    // the slab's length is the slope's, not the run's, so it spans both ends.
    const float pitch = -std::atan2(rise, run) * 57.29578f;
    const float length = std::sqrt(rise * rise + run * run);
    Slab(w, "CausewayNorth", {452, rise * 0.5f, (lab::kFlatZMin - 7.0f) * 0.5f}, {14, 3.0f, length}, road,
         Quaternion::Euler(pitch, 0, 0));

    BuildShoreScenery(w);
}

}  // namespace kickstand

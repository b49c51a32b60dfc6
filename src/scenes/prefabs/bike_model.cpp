#include "scenes/prefabs/bike_model.h"

#include <cmath>
#include <memory>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/bike_model_behaviours.h"
#include "scenes/prefabs/bike_motocross_dress.h"
#include "scenes/prefabs/mesh_kit.h"

namespace kickstand {

namespace {

using ks::Quaternion;
using ks::Vector3;

std::shared_ptr<ks::Material> Glowing(ks::Color c, ks::Color glow) {
    auto m = ks::LitMaterial(c, 0.6f);
    m->SetColor("_EmissionColor", glow);
    return m;
}

struct Palette {
    std::shared_ptr<ks::Material> paint, accent, frame, dark, rubber, chrome, metal, seat, rims, lens, lamp,
        brake;
};

Palette MakePalette(const BikeLook& look) {
    Palette p;
    p.paint = ks::LitMaterial(look.paint, 0.75f);
    p.accent = ks::LitMaterial(look.accent, 0.6f);
    p.frame = ks::LitMaterial(ks::Color(0.16f, 0.17f, 0.19f), 0.55f);
    p.dark = ks::LitMaterial(ks::Color(0.06f, 0.06f, 0.07f), 0.35f);
    p.rubber = ks::LitMaterial(ks::Color(0.05f, 0.05f, 0.05f), 0.1f);
    p.chrome = ks::LitMaterial(ks::Color(0.82f, 0.84f, 0.88f), 0.95f);
    p.metal = ks::LitMaterial(ks::Color(0.42f, 0.43f, 0.46f), 0.6f);
    p.seat = ks::LitMaterial(ks::Color(0.10f, 0.09f, 0.09f), 0.2f);
    p.rims = ks::LitMaterial(look.rims, 0.7f);
    // An unlit tail lens stays a deep red; the lamps over it glow only while braking.
    p.lens = ks::LitMaterial(ks::Color(0.35f, 0.03f, 0.03f), 0.8f);
    p.lamp = Glowing(ks::Color(1.0f, 0.97f, 0.88f), ks::Color(1.0f, 0.92f, 0.7f));
    p.brake = Glowing(ks::Color(1.0f, 0.1f, 0.06f), ks::Color(1.0f, 0.08f, 0.03f));
    return p;
}

/// A child object carrying one merged mesh; bike parts stay out of the wheel rays' way.
ks::GameObject& Piece(ks::World& w, const char* name, ks::Transform& parent, MeshKit& kit,
                      const std::shared_ptr<ks::Material>& material, bool shadows = true) {
    ks::GameObject& go = w.CreateObject(name, &parent);
    go.SetLayer(ks::Layers::IgnoreRaycast);
    ks::MeshRenderer& r = go.AddComponent<ks::MeshRenderer>(kit.Build(name), material);
    r.castShadows = shadows;
    return go;
}

/// Puts a mesh on an object that has none yet (the rig's marker objects).
void Dress(ks::GameObject& go, MeshKit& kit, const std::shared_ptr<ks::Material>& material) {
    go.AddComponent<ks::MeshRenderer>(kit.Build(go.name()), material);
}

const Quaternion kAxleX = Quaternion::Euler(0.0f, 0.0f, 90.0f);

// ---- The frame, tank, seat, engine and exhaust, on the root (ground about 1 m below it).
void BuildBody(ks::World& w, ks::Transform& root, const Palette& p, BikeModel& model, float lift) {
    static const auto sphere = ks::MeshBuilder::Sphere(0.5f, 24, 14);
    static const auto box = ks::MeshBuilder::Box();
    ks::GameObject& body = w.CreateObject("bike_body", &root);
    body.SetLayer(ks::Layers::IgnoreRaycast);
    body.transform().SetLocalPosition({0.0f, lift, 0.0f});
    model.body = &body;
    ks::Transform& b = body.transform();

    MeshKit paint;
    paint.Add(*sphere, {0.0f, -0.02f, 0.2f}, Quaternion::Euler(-6.0f, 0.0f, 0.0f),
              {0.36f, 0.26f, 0.58f});  // tank
    paint.Add(*sphere, {0.0f, -0.1f, -0.52f}, Quaternion::Euler(-12.0f, 0.0f, 0.0f),
              {0.24f, 0.13f, 0.55f});  // tail
    for (float x : {-0.17f, 0.17f})    // radiator shrouds
        paint.Add(*sphere, {x, -0.2f, 0.34f}, Quaternion::Euler(20.0f, 0.0f, 0.0f), {0.07f, 0.3f, 0.34f});
    paint.Add(*sphere, {0.0f, -0.39f, -0.64f}, Quaternion::Euler(-35.0f, 0.0f, 0.0f),
              {0.2f, 0.05f, 0.42f});  // hugger
    Piece(w, "paint", b, paint, p.paint);

    MeshKit accent;
    accent.Add(*box, {0.0f, 0.105f, 0.19f}, Quaternion::Euler(-6.0f, 0.0f, 0.0f),
               {0.07f, 0.02f, 0.5f});  // stripe
    for (float x : {-0.22f, 0.22f})    // side number boards
        accent.Add(*box, {x, -0.17f, -0.46f}, Quaternion::Euler(-12.0f, 0.0f, 0.0f), {0.015f, 0.14f, 0.3f});
    Piece(w, "accent", b, accent, p.accent);

    MeshKit seat;
    seat.Add(*sphere, {0.0f, -0.05f, -0.24f}, Quaternion::Euler(-4.0f, 0.0f, 0.0f), {0.27f, 0.1f, 0.62f});
    Piece(w, "seat", b, seat, p.seat);

    MeshKit frame;
    const Vector3 head{0.0f, -0.02f, 0.55f}, pivot{0.0f, -0.7f, -0.15f};
    for (float x : {-0.12f, 0.12f}) {
        frame.Beam({x * 0.6f, head.y, head.z - 0.02f}, {x, -0.28f, 0.02f}, {0.05f, 0.09f, 0.0f});
        frame.Beam({x, -0.28f, 0.02f}, {x, pivot.y + 0.06f, pivot.z}, {0.05f, 0.09f, 0.0f});
        frame.Beam({x, -0.26f, -0.05f}, {x * 0.7f, -0.12f, -0.75f}, {0.025f, 0.03f, 0.0f});  // subframe
        frame.Add(*box, {x * 1.55f, -0.58f, -0.12f}, Quaternion::identity(),
                  {0.07f, 0.03f, 0.03f});  // peg mount
    }
    frame.Tube({0.0f, -0.02f, 0.55f}, {0.0f, -0.3f, 0.55f}, 0.05f);  // steering head
    Piece(w, "frame", b, frame, p.frame);

    MeshKit engine;
    engine.Add(*box, {0.0f, -0.47f, 0.12f}, Quaternion::Euler(8.0f, 0.0f, 0.0f), {0.26f, 0.26f, 0.42f});
    engine.Add(*box, {0.0f, -0.26f, 0.24f}, Quaternion::Euler(-18.0f, 0.0f, 0.0f), {0.22f, 0.2f, 0.2f});
    for (int i = 0; i < 4; ++i)  // cooling fins on the cylinder
        engine.Add(*box, {0.0f, -0.33f + 0.045f * i, 0.24f + 0.015f * i},
                   Quaternion::Euler(-18.0f, 0.0f, 0.0f), {0.27f, 0.012f, 0.24f});
    Piece(w, "engine", b, engine, p.metal);

    MeshKit covers;
    static const auto disc = ks::MeshBuilder::Cylinder(0.5f, 1.0f, 20);
    covers.Add(*disc, {0.145f, -0.5f, 0.08f}, kAxleX, {0.2f, 0.03f, 0.2f});  // clutch cover
    covers.Add(*disc, {-0.145f, -0.48f, 0.02f}, kAxleX, {0.17f, 0.03f, 0.17f});
    covers.Add(*box, {0.0f, -0.62f, 0.1f}, Quaternion::identity(), {0.2f, 0.03f, 0.44f});  // skid plate
    covers.Tube({0.0f, -0.18f, -0.18f}, {0.0f, -0.55f, -0.34f}, 0.035f);                   // shock body
    Piece(w, "engine_covers", b, covers, p.dark);

    MeshKit chrome;
    // Header from the cylinder forward, under the engine, up to the silencer under the tail.
    chrome.Tube({0.05f, -0.28f, 0.36f}, {0.1f, -0.52f, 0.4f}, 0.028f);
    chrome.Tube({0.1f, -0.52f, 0.4f}, {0.16f, -0.62f, 0.12f}, 0.028f);
    chrome.Tube({0.16f, -0.62f, 0.12f}, {0.18f, -0.5f, -0.3f}, 0.03f);
    chrome.Tube({0.18f, -0.5f, -0.3f}, {0.2f, -0.33f, -0.62f}, 0.055f, 16);
    chrome.Tube({0.2f, -0.33f, -0.62f}, {0.205f, -0.3f, -0.7f}, 0.04f, 16);
    for (float x : {-0.25f, 0.25f})  // foot pegs
        chrome.Tube({x * 0.75f, -0.58f, -0.12f}, {x, -0.58f, -0.12f}, 0.018f);
    chrome.Tube({0.0f, -0.15f, -0.18f}, {0.0f, -0.5f, -0.33f}, 0.022f);  // shock spring
    Piece(w, "exhaust", b, chrome, p.chrome);

    MeshKit lens;
    lens.Add(*box, {0.0f, -0.08f, -0.8f}, Quaternion::Euler(-12.0f, 0.0f, 0.0f), {0.15f, 0.05f, 0.03f});
    Piece(w, "tail_lens", b, lens, p.lens, false);
}

// ---- The steering: the rig turns the handlebar object about its vertical axis, which is put through
// the front axle so that fork, bars and lamp turn with the wheel.
void BuildSteering(ks::World& w, const BikeRig& rig, const Palette& p, BikeModel& model, Vector3 frontAxle,
                   float lift) {
    static const auto box = ks::MeshBuilder::Box();
    static const auto sphere = ks::MeshBuilder::Sphere(0.5f, 20, 12);
    ks::Transform& bar = rig.bike->steeringWheel->transform();
    bar.SetLocalPosition({0.0f, 0.04f + lift, frontAxle.z});
    model.steering = &bar.gameObject();
    const float axleY = frontAxle.y - 0.04f - lift;  // the axle in the bar's frame

    MeshKit fork;
    for (float x : {-0.1f, 0.1f}) fork.Tube({x, 0.0f, 0.0f}, {x, axleY + 0.36f, 0.0f}, 0.026f);
    Piece(w, "fork_tubes", bar, fork, p.chrome);

    MeshKit clamps;
    clamps.Add(*box, {0.0f, 0.0f, -0.03f}, Quaternion::identity(), {0.3f, 0.04f, 0.09f});
    clamps.Add(*box, {0.0f, -0.2f, -0.03f}, Quaternion::identity(), {0.3f, 0.05f, 0.1f});
    clamps.Tube({-0.36f, 0.1f, -0.1f}, {0.36f, 0.1f, -0.1f}, 0.016f);  // bar
    clamps.Tube({0.0f, 0.02f, -0.04f}, {0.0f, 0.1f, -0.1f}, 0.02f);
    for (float x : {-0.1f, 0.1f}) clamps.Tube({x, 0.02f, -0.06f}, {x, 0.1f, -0.1f}, 0.014f);
    Piece(w, "bar_clamps", bar, clamps, p.frame);

    MeshKit grips;
    for (float x : {-1.0f, 1.0f}) {
        grips.Tube({x * 0.27f, 0.1f, -0.1f}, {x * 0.37f, 0.1f, -0.1f}, 0.022f);
        grips.Beam({x * 0.2f, 0.11f, -0.06f}, {x * 0.32f, 0.11f, -0.02f}, {0.015f, 0.01f, 0.0f});  // levers
    }
    grips.Add(*box, {0.0f, 0.1f, 0.02f}, Quaternion::Euler(-30.0f, 0.0f, 0.0f),
              {0.12f, 0.06f, 0.04f});  // dash
    Piece(w, "grips", bar, grips, p.dark);

    MeshKit fairing;
    fairing.Add(*sphere, {0.0f, -0.12f, 0.09f}, Quaternion::Euler(-15.0f, 0.0f, 0.0f), {0.3f, 0.32f, 0.12f});
    Piece(w, "fairing", bar, fairing, p.accent);

    MeshKit lamp;
    lamp.Add(*sphere, {0.0f, -0.1f, 0.145f}, Quaternion::identity(), {0.15f, 0.12f, 0.05f});
    ks::GameObject& headlight = Piece(w, "headlight", bar, lamp, p.lamp, false);
    model.headlight = &headlight;
}

// ---- Sliders and mudguard ride up and down with the front wheel (on the lower fork leg) and steer
// with it (SteerFollower).
void BuildForkSliders(ks::World& w, const BikeRig& rig, const Palette& p, BikeModel& model,
                      Vector3 frontAxle) {
    static const auto sphere = ks::MeshBuilder::Sphere(0.5f, 20, 10);
    ks::Transform& lower = rig.bike->suspensionFront_down->transform();
    // The lower leg sits 0.15 m below the wheel, at the collider's z; its sliders pivot about the axle.
    const Vector3 collider = rig.frontWheel->transform().localPosition();
    ks::GameObject& sliders = w.CreateObject("fork_sliders", &lower);
    sliders.SetLayer(ks::Layers::IgnoreRaycast);
    sliders.transform().SetLocalPosition({0.0f, 0.15f, frontAxle.z - collider.z});
    sliders.AddComponent<SteerFollower>().wheel = rig.frontWheel;
    model.forkSliders = &sliders;

    MeshKit legs;
    for (float x : {-0.1f, 0.1f}) {
        legs.Tube({x, -0.02f, 0.0f}, {x, 0.34f, 0.0f}, 0.036f);
        legs.Add(*sphere, {x * 0.9f, 0.0f, -0.05f}, Quaternion::identity(),
                 {0.05f, 0.09f, 0.09f});  // caliper
    }
    Piece(w, "fork_legs", sliders.transform(), legs, p.dark);

    MeshKit guard;
    guard.Add(*sphere, {0.0f, 0.4f, 0.02f}, Quaternion::Euler(-8.0f, 0.0f, 0.0f), {0.14f, 0.05f, 0.56f});
    Piece(w, "mudguard", sliders.transform(), guard, p.paint);
}

// ---- The swing arm pivots behind the engine; the rig pitches it with the rear suspension.
void BuildSwingArm(ks::World& w, const BikeRig& rig, const Palette& p, BikeModel& model, Vector3 rearAxle) {
    ks::Transform& arm = rig.bike->rearPendulumn->transform();
    model.swingArm = &arm.gameObject();
    const Vector3 axle = rearAxle - arm.localPosition();
    MeshKit arms;
    for (float x : {-0.1f, 0.1f})
        arms.Beam({x * 0.8f, 0.0f, 0.02f}, {x, axle.y, axle.z}, {0.04f, 0.07f, 0.0f});
    arms.Tube({-0.11f, 0.0f, 0.0f}, {0.11f, 0.0f, 0.0f}, 0.03f);
    arms.Beam({0.06f, 0.05f, -0.08f}, {0.1f, axle.y + 0.05f, axle.z + 0.08f},
              {0.01f, 0.04f, 0.0f});  // chain guard
    Piece(w, "swing_arm_model", arm, arms, p.frame);
    MeshKit caliper;
    caliper.Add(*ks::MeshBuilder::Sphere(0.5f, 16, 8), {-0.09f, axle.y + 0.1f, axle.z + 0.06f},
                Quaternion::identity(), {0.05f, 0.08f, 0.08f});
    Piece(w, "rear_caliper", arm, caliper, p.dark);
}

// ---- A wheel: the tyre on the visible-wheel object itself (the bike paints that renderer black),
// rim, hub, five twin spokes and the disc as children, all spinning with it.
void BuildWheel(ks::World& w, ks::GameObject& wheel, float radius, const Palette& p, bool front) {
    const float tube = radius * 0.24f;
    MeshKit tyre;
    tyre.Add(*ks::MeshBuilder::Torus(radius - tube, tube, 40, 14), {}, kAxleX);
    Dress(wheel, tyre, p.rubber);

    ks::Transform& t = wheel.transform();
    const float rimR = radius - tube * 1.55f;
    MeshKit rim;
    rim.Add(*ks::MeshBuilder::Torus(rimR, tube * 0.32f, 40, 8), {}, kAxleX);
    rim.Add(*ks::MeshBuilder::Cylinder(0.055f, 0.13f, 16), {}, kAxleX);  // hub
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 72.0f * 3.14159265f / 180.0f;
        for (float off : {-0.16f, 0.16f}) {
            const Vector3 out{0.0f, std::cos(a + off) * rimR, std::sin(a + off) * rimR};
            rim.Beam({0.0f, 0.0f, 0.0f}, out, {0.022f, 0.03f, 0.0f}, Vector3::right());
        }
    }
    Piece(w, "rim", t, rim, p.rims);

    MeshKit disc;
    const float discR = front ? radius * 0.62f : radius * 0.5f;
    disc.Add(*ks::MeshBuilder::Cylinder(discR, 0.008f, 28), {front ? -0.07f : 0.07f, 0.0f, 0.0f}, kAxleX);
    disc.Add(*ks::MeshBuilder::Cylinder(0.035f, 0.2f, 12), {}, kAxleX);  // axle
    Piece(w, "disc", t, disc, p.chrome);
}

}  // namespace

BikeModel BuildBikeModel(ks::World& world, const BikeRig& rig, const BikeLook& look) {
    BikeModel model;
    const Palette palette = MakePalette(look);
    ks::Transform& root = rig.root->transform();
    const float radius = rig.frontWheel->radius;

    // Where the axles ride at rest, in the root's frame: the collider centre, half the travel down,
    // and the fork's trail for the front.
    auto restAxle = [&](const ks::WheelCollider& c) {
        const float travel = c.suspensionDistance * c.suspensionSpring.targetPosition;
        return c.transform().localPosition() + c.center - Vector3{0.0f, travel, 0.0f};
    };
    Vector3 frontAxle = restAxle(*rig.frontWheel);
    frontAxle.z -= (frontAxle.y - rig.frontWheel->transform().localPosition().y - 0.15f + 0.4f) / 5.0f;
    const Vector3 rearAxle = restAxle(*rig.rearWheel);
    // The parts are laid out for axles 0.68 m below the root; the rig may hang its wheels elsewhere.
    const float lift = rearAxle.y + 0.68f;

    BuildBody(world, root, palette, model, lift);
    BuildSteering(world, rig, palette, model, frontAxle, lift);
    BuildForkSliders(world, rig, palette, model, frontAxle);
    BuildSwingArm(world, rig, palette, model, rearAxle);
    BuildWheel(world, *rig.bike->meshFrontWheel, radius, palette, true);
    BuildWheel(world, *rig.bike->meshRearWheel, rig.rearWheel->radius, palette, false);

    // Brake lamps over the tail lens.
    MeshKit lamp;
    lamp.Add(*ks::MeshBuilder::Box(), {}, Quaternion::Euler(-12.0f, 0.0f, 0.0f), {0.13f, 0.04f, 0.02f});
    rig.brakeLight->transform().SetLocalPosition({0.0f, -0.075f + lift, -0.812f});
    Dress(*rig.brakeLight, lamp, palette.brake);
    MeshKit lamp2;
    for (float x : {-0.05f, 0.05f})
        lamp2.Add(*ks::MeshBuilder::Sphere(0.5f, 12, 8), {x, 0.0f, 0.0f}, Quaternion::identity(),
                  {0.035f, 0.025f, 0.02f});
    rig.brakeLight2->transform().SetLocalPosition({0.0f, -0.125f + lift, -0.8f});
    Dress(*rig.brakeLight2, lamp2, palette.brake);
    BrakeLightSwitch& lights = root.gameObject().AddComponent<BrakeLightSwitch>();
    lights.bike = rig.bike;
    lights.lamp = rig.brakeLight;
    lights.lamp2 = rig.brakeLight2;
    if (look.motocross) DressMotocross(world, model, look);
    return model;
}

}  // namespace kickstand

/*
 * Builds the shared look of a car colour, then assembles cars from it. MakeCityCarLook merges
 * coloured boxes into one body mesh and makes two atlases that differ only in the lamp cell, so a
 * texture swap lights the brakes with the geometry untouched. BuildCityCar creates the car object
 * with its colliders, Rigidbody and CarEngine, hands the engine both textures, and fills its wheel
 * handles as it adds the wheels. Sizes recur in the meshes, the colliders and the sensor offsets,
 * and have to be changed together.
 */
#include "scenes/prefabs/city_car.h"

#include "bike/test_car.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/city/city_layout.h"
#include "scenes/prefabs/mesh_kit.h"
#include "world/car_engine.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector3;

// The body texture is a 2 x 2 atlas: paint, glass, trim, brake lamps; parts sample one cell each.
constexpr ks::Vector2 kPaint{0.25f, 0.25f}, kGlass{0.75f, 0.25f}, kTrim{0.25f, 0.75f}, kLamp{0.75f, 0.75f};

// Pixel (x, y) fills one quarter of the texture, so pixel (1, 1) is what kLamp at (0.75, 0.75)
// samples. Point filtering keeps neighbouring cells from blending into each other.
std::shared_ptr<ks::Texture2D> Atlas(Color paint, Color lamp) {
    auto t = std::make_shared<ks::Texture2D>(2, 2);
    t->filterMode = ks::FilterMode::Point;
    t->wrapMode = ks::TextureWrapMode::Clamp;
    t->SetPixel(0, 0, paint);
    t->SetPixel(1, 0, Color(0.12f, 0.16f, 0.2f));
    t->SetPixel(0, 1, Color(0.08f, 0.08f, 0.09f));
    t->SetPixel(1, 1, lamp);
    t->Apply();
    return t;
}

/// A box whose every vertex samples one cell of the atlas.
ks::Mesh BoxIn(ks::Vector2 cell) {
    // Works on a copy, as the builder's box must keep its own texture coordinates.
    ks::Mesh box = *ks::MeshBuilder::Box();
    box.SetUV(std::vector<ks::Vector2>(box.vertices().size(), cell));
    return box;
}

}  // namespace

// Makes new meshes, textures and materials on each call, so call it once per colour and pass the
// result to the cars that share it.
CityCarLook MakeCityCarLook(Color paint) {
    CityCarLook look;
    const ks::Mesh paintBox = BoxIn(kPaint), glass = BoxIn(kGlass), trim = BoxIn(kTrim), lamp = BoxIn(kLamp);
    MeshKit kit;
    // The painted body spans y from -0.23 to 0.39 and the glass below it in this list from 0.37 to
    // 0.83; the small overlap leaves no gap between them. The roof slab starts at 0.825 for the
    // same reason.
    kit.Add(paintBox, {0.0f, 0.08f, 0.0f}, Quaternion::identity(), {1.8f, 0.62f, 4.2f});
    kit.Add(glass, {0.0f, 0.6f, -0.2f}, Quaternion::identity(), {1.6f, 0.46f, 2.2f});
    kit.Add(paintBox, {0.0f, 0.86f, -0.25f}, Quaternion::identity(), {1.5f, 0.07f, 1.9f});
    for (float z : {-2.12f, 2.12f})
        kit.Add(trim, {0.0f, -0.12f, z}, Quaternion::identity(), {1.86f, 0.2f, 0.14f});
    // Brake lamps go at the rear (negative z) and glass headlamps at the front. The body ends at
    // 2.1 m and these boxes reach 2.16 m, so they stand out from the paint and do not flicker
    // against it.
    for (float x : {-0.62f, 0.62f}) {
        kit.Add(lamp, {x, 0.22f, -2.13f}, Quaternion::identity(), {0.38f, 0.14f, 0.06f});
        kit.Add(glass, {x, 0.2f, 2.13f}, Quaternion::identity(), {0.36f, 0.12f, 0.06f});
    }
    look.body = kit.Build("CityCarBody");
    look.textureNormal = Atlas(paint, Color(0.35f, 0.05f, 0.05f));
    look.textureBraking = Atlas(paint, Color(1.0f, 0.12f, 0.08f));
    look.bodyMaterial = ks::LitMaterial(Color::white(), 0.55f, look.textureNormal);
    // Static, so the cylinder is built on the first call and reused for later colours.
    static const auto tyre = ks::MeshBuilder::Cylinder(0.5f, 1.0f, 12);
    MeshKit wheel;
    // The scale turns radius 0.5 into 0.33, the wheel colliders' radius, and the length into 0.24.
    // The quarter turn about z then lays the cylinder's axis along x, as an axle.
    wheel.Add(*tyre, {}, Quaternion::Euler(0.0f, 0.0f, 90.0f), {0.66f, 0.24f, 0.66f});
    look.wheel = wheel.Build("CityCarWheel");
    look.wheelMaterial = ks::LitMaterial(Color(0.1f, 0.1f, 0.11f), 0.1f);
    return look;
}

CarEngine& BuildCityCar(ks::World& world, const std::string& name, const CityCarLook& look,
                        const CityCarTuning& tuning, ks::Transform& path, Vector3 position,
                        Quaternion rotation) {
    ks::GameObject& car = world.CreateObject(name);
    car.transform().SetPositionAndRotation(position, rotation);
    ks::GameObject& shell = world.CreateObject("CarBody", &car.transform());
    ks::MeshRenderer& body = shell.AddComponent<ks::MeshRenderer>(look.body, look.bodyMaterial);
    // Lower body and cabin: the bike meets the car where it sees it.
    auto& hull = shell.AddComponent<ks::BoxCollider>();
    // Same size and centre as the painted box in MakeCityCarLook, so contacts happen at the
    // visible surface.
    hull.SetSize({1.8f, 0.62f, 4.2f});
    hull.SetCenter({0.0f, 0.08f, 0.0f});
    ks::GameObject& cabin = world.CreateObject("CarCabin", &car.transform());
    // Spans y from 0.34 to 0.90, which takes in both the glass and the roof slab above it, and
    // overlaps the hull so nothing can wedge between the two.
    cabin.transform().SetLocalPosition({0.0f, 0.62f, -0.22f});
    cabin.AddComponent<ks::BoxCollider>().SetSize({1.6f, 0.56f, 2.2f});
    ks::Rigidbody& rb = car.AddComponent<ks::Rigidbody>();
    rb.SetMass(tuning.mass);
    rb.SetDrag(0.02f);
    rb.SetAngularDrag(0.5f);
    rb.SetInterpolation(ks::RigidbodyInterpolation::Interpolate);

    CarEngine& engine = car.AddComponent<CarEngine>();
    engine.path = &path;
    engine.carRenderer = &body;
    engine.textureNormal = look.textureNormal;
    engine.textureBraking = look.textureBraking;
    // Below and behind the car's origin; the low centre reduces roll in corners.
    engine.centerOfMass = {0.0f, -0.25f, -0.3f};
    engine.maxMotorTorque = tuning.maxMotorTorque;
    engine.maxBrakeTorque = tuning.maxBrakeTorque;
    engine.maxSpeed = tuning.maxSpeedKmh;
    engine.maxSteerAngle = tuning.maxSteerAngle;
    engine.turnSpeed = tuning.turnSpeed;
    engine.sensorLength = tuning.sensorLength;
    // The sensors start 2.15 + 0.05 = 2.2 m ahead of the origin, clear of the hull collider's
    // front face at 2.1 m.
    engine.frontSensorPosition = {0.0f, 0.05f, kCityCarHalfLength + 0.05f};
    engine.frontSideSensorPosition = 0.75f;

    // Each row pairs a mounting point with the engine handle it fills. Left is negative x and
    // front is positive z; a wrong slot would give the engine the wrong wheel to steer or drive.
    const struct {
        const char* name;
        float x, z;
        ks::Handle<ks::WheelCollider>* slot;
    } wheels[] = {{"WheelFL", -0.78f, 1.35f, &engine.wheelFL},
                  {"WheelFR", 0.78f, 1.35f, &engine.wheelFR},
                  {"WheelRL", -0.78f, -1.35f, &engine.wheelRL},
                  {"WheelRR", 0.78f, -1.35f, &engine.wheelRR}};
    for (const auto& w : wheels) {
        ks::GameObject& o = world.CreateObject(w.name, &car.transform());
        // Wheel centres 0.1 m below their top of travel at rest: the origin rides at kCarOriginHeight.
        o.transform().SetLocalPosition({w.x, 0.1f + 0.33f - kCarOriginHeight, w.z});
        ks::WheelCollider& wheel = o.AddComponent<ks::WheelCollider>();
        // Has to match the drawn wheel's radius and the 0.33 in the mounting height above, or the
        // tyres would float or sink.
        wheel.radius = 0.33f;
        wheel.suspensionDistance = 0.2f;
        wheel.suspensionSpring = {42000.0f, 4200.0f, 0.5f};
        wheel.mass = 18.0f;
        wheel.rollingResistance = 0.012f;
        // The rear pair (z = -1.35) gets more forward grip, 2.0 against 1.2 at the front.
        wheel.forwardFriction.stiffness = w.z < 0.0f ? 2.0f : 1.2f;
        wheel.sidewaysFriction.stiffness = 1.3f;
        *w.slot = &wheel;
        // The drawn wheel is a sibling of its collider, not a child, so CarWheel can move it
        // without shifting the suspension's mounting point.
        ks::GameObject& shown = world.CreateObject(std::string(w.name) + "Mesh", &car.transform());
        shown.AddComponent<ks::MeshRenderer>(look.wheel, look.wheelMaterial).castShadows = false;
        shown.AddComponent<CarWheel>().targetWheel = &wheel;
    }
    return engine;
}

}  // namespace kickstand

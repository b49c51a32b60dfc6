/*
 * Assembles the objects a CarEngine refers to and fills in its fields before returning it, so it
 * belongs inside a world's build callback, ahead of the first step. The path comes first, then the
 * car with its body, and the wheels last, because their handles are stored in the engine. The
 * caller gets the engine and can still change its fields.
 */
#pragma once
// A small traffic car for the riding-world tests: a body, four wheel colliders, a body renderer and a
// path of waypoints, with CarEngine wired to them.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "world/car_engine.h"

namespace kickstand::test {

// The default height of 0.6 suits ground at y = 0: a wheel of radius 0.33 with 0.2 of travel
// reaches 0.53 down, so the car settles by a few centimetres.
struct TrafficCarSetup {
    ks::Vector3 position{0.0f, 0.6f, 0.0f};
    float heading = 0.0f;  // degrees about y
    /// Held still (sensor tests) instead of riding on its wheels.
    bool kinematic = false;
    /// Waypoint positions (world), children of one path object; empty leaves the path empty.
    std::vector<ks::Vector3> waypoints{{0.0f, 0.6f, 50.0f}};
};

inline CarEngine& CreateTrafficCar(ks::World& world, const TrafficCarSetup& s,
                                   const std::string& name = "Car") {
    // The path is a separate root object and not a child of the car, so the waypoints stay where
    // they are while the car drives.
    ks::GameObject& path = world.CreateObject(name + "Path");
    for (std::size_t i = 0; i < s.waypoints.size(); ++i) {
        ks::GameObject& node = world.CreateObject("Node" + std::to_string(i), &path.transform());
        node.transform().SetPosition(s.waypoints[i]);
    }
    ks::GameObject& car = world.CreateObject(name);
    car.transform().SetPositionAndRotation(s.position, ks::Quaternion::Euler(0.0f, s.heading, 0.0f));
    ks::GameObject& shell = world.CreateObject("Body", &car.transform());
    shell.transform().SetLocalPosition({0.0f, 0.35f, 0.0f});
    // The collider sits on a child and the rigidbody on the root. The box spans z from -2 to 2
    // around the car's origin and, raised by 0.35, has its underside 0.05 below it.
    shell.AddComponent<ks::BoxCollider>().SetSize({1.7f, 0.8f, 4.0f});
    // The mesh is built once and shared by later cars; each car gets a new material.
    static const auto box = ks::MeshBuilder::Box();
    auto& renderer = shell.AddComponent<ks::MeshRenderer>(box, ks::LitMaterial(ks::Color::white()));
    ks::Rigidbody& body = car.AddComponent<ks::Rigidbody>();
    body.SetMass(1200.0f);
    body.SetIsKinematic(s.kinematic);
    CarEngine& engine = car.AddComponent<CarEngine>();
    engine.path = &path.transform();
    engine.carRenderer = &renderer;
    engine.centerOfMass = {0.0f, -0.1f, 0.0f};
    engine.textureNormal = std::make_shared<ks::Texture2D>(2, 2);
    engine.textureBraking = std::make_shared<ks::Texture2D>(2, 2);
    // Each row pairs a wheel's place with the engine handle it fills: negative x is left and
    // positive z is front. A swapped slot would put drive or brakes on the wrong axle.
    const struct {
        const char* name;
        float x, z;
        ks::Handle<ks::WheelCollider>* slot;
    } wheels[] = {{"WheelFL", -0.75f, 1.3f, &engine.wheelFL},
                  {"WheelFR", 0.75f, 1.3f, &engine.wheelFR},
                  {"WheelRL", -0.75f, -1.3f, &engine.wheelRL},
                  {"WheelRR", 0.75f, -1.3f, &engine.wheelRR}};
    for (const auto& w : wheels) {
        ks::GameObject& o = world.CreateObject(w.name, &car.transform());
        o.transform().SetLocalPosition({w.x, 0.0f, w.z});
        ks::WheelCollider& wheel = o.AddComponent<ks::WheelCollider>();
        wheel.radius = 0.33f;
        wheel.suspensionDistance = 0.2f;
        wheel.suspensionSpring = {35000.0f, 4500.0f, 0.5f};
        *w.slot = &wheel;
    }
    return engine;
}

}  // namespace kickstand::test

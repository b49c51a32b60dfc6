#pragma once
// Verbs for building small physics scenes in tests: ground, boxes, triggers, wheeled bodies.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace ks::test {

/// Runs a function in every FixedUpdate (inputs and probes of a test).
class FixedUpdateProbe final : public Behaviour {
public:
    std::function<void()> onFixedUpdate;
    void FixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate();
    }
};

/// A static box whose top face is at y = top, 200 m across.
inline GameObject& CreateGround(World& world, float top = 0.0f, float size = 200.0f) {
    GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0.0f, top - 0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().SetSize({size, 1.0f, size});
    return ground;
}

/// A dynamic box of this size and mass at this position.
inline Rigidbody& CreateBox(World& world, const std::string& name, Vector3 position, Vector3 size = {1, 1, 1},
                            float mass = 1.0f) {
    GameObject& box = world.CreateObject(name);
    box.transform().SetPosition(position);
    box.AddComponent<BoxCollider>().SetSize(size);
    Rigidbody& body = box.AddComponent<Rigidbody>();
    body.SetMass(mass);
    return body;
}

/// Settings of a test vehicle: wheels at the corners of a wheelbase, a light box chassis.
struct VehicleSetup {
    float mass = 200.0f;
    /// Wheel positions along z (front, rear) and their half track along x (0: in line, a two-wheeler).
    float frontZ = 0.7f;
    float rearZ = -0.7f;
    float halfTrack = 0.0f;
    /// Centre of mass in the body's frame (the wheel `center`s sit at y = 0).
    Vector3 centerOfMass{0.0f, -0.6f, 0.0f};
    float radius = 0.3f;
    float suspensionDistance = 0.2f;
    JointSpring spring{20000.0f, 2000.0f, 0.5f};
    /// Height of the wheel centres' top of travel above the ground at the start (m).
    float startHeight = 0.5f;
};

/// A body on two (halfTrack 0) or four wheel colliders, facing +z, wheels named "Wheel0".. in the
/// order front(-left), rear(-left), front-right, rear-right.
inline Rigidbody& CreateVehicle(World& world, const VehicleSetup& s, Vector3 position = {}) {
    GameObject& root = world.CreateObject("Vehicle");
    root.transform().SetPosition(position + Vector3{0.0f, s.startHeight, 0.0f});
    // A small chassis box: its inertia makes the body turn sensibly; it sits above the wheels.
    GameObject& chassis = world.CreateObject("Chassis", &root.transform());
    chassis.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    chassis.AddComponent<BoxCollider>().SetSize({0.4f + 2.0f * s.halfTrack, 0.3f, s.frontZ - s.rearZ});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(s.mass);
    const int sides = s.halfTrack > 0.0f ? 2 : 1;
    int index = 0;
    for (int side = 0; side < sides; ++side) {
        for (float z : {s.frontZ, s.rearZ}) {
            GameObject& w = world.CreateObject("Wheel" + std::to_string(index++), &root.transform());
            const float x = sides == 1 ? 0.0f : (side == 0 ? -s.halfTrack : s.halfTrack);
            w.transform().SetLocalPosition({x, 0.0f, z});
            WheelCollider& wheel = w.AddComponent<WheelCollider>();
            wheel.radius = s.radius;
            wheel.suspensionDistance = s.suspensionDistance;
            wheel.suspensionSpring = s.spring;
        }
    }
    body.SetCenterOfMass(s.centerOfMass);
    return body;
}

inline WheelCollider& WheelOf(Rigidbody& body, int index) {
    Transform* t = body.transform().Find("Wheel" + std::to_string(index));
    return *t->gameObject().GetComponent<WheelCollider>();
}

}  // namespace ks::test

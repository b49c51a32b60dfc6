/*
 * Drives a car round a list of waypoints, in a fixed sequence on each physics tick. Sensing comes
 * first: an obstacle sets the steering target and the avoiding flag, and that flag makes waypoint
 * steering stand aside for the tick. Motor, waypoint progress and brakes follow, and the front
 * wheels ease toward the target last.
 */
#include "world/car_engine.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"

namespace kickstand {

namespace {

// Adds a child before its own children: for A with child A1, then B, the order is A, A1, B. That
// is the driving order.
void CollectDepthFirst(ks::Transform& parent, std::vector<ks::Handle<ks::Transform>>& out) {
    for (ks::Transform* child : parent.children()) {
        out.emplace_back(child);
        CollectDepthFirst(*child, out);
    }
}

}  // namespace

void CarEngine::Awake() {
    body_ = GetComponent<ks::Rigidbody>();
    body_->SetCenterOfMass(centerOfMass);
    nodes.clear();
    if (path) CollectDepthFirst(*path, nodes);
}

void CarEngine::FixedUpdate() {
    if (nodes.empty()) {
        // Nowhere to drive: stand braked rather than read past the end of the list.
        if (!warnedEmptyPath_) {
            ks::Log::Error("CarEngine on '" + name() + "': the path has no waypoints; the car stays braked");
            warnedEmptyPath_ = true;
        }
        // Leaving early also keeps ApplySteer and CheckWaypointDistance from indexing the empty
        // list.
        wheelFL->motorTorque = 0.0f;
        wheelFR->motorTorque = 0.0f;
        wheelRL->brakeTorque = maxBrakeTorque;
        wheelRR->brakeTorque = maxBrakeTorque;
        return;
    }
    Sensors();
    ApplySteer();
    Drive();
    CheckWaypointDistance();
    Braking();
    LerpToStreerAngle();
}

bool CarEngine::Obstacle(ks::Vector3 origin, ks::Vector3 direction, bool* terrain,
                         ks::Vector3* normal) const {
    ks::RaycastHit hit;
    *terrain = false;
    // Every layer: the bike, rider and ragdoll sit on "Ignore Raycast" and must be seen.
    if (!ks::Physics::Raycast(origin, direction, hit, sensorLength, ks::Physics::AllLayers, body_.get()))
        return false;
    // Ground is no obstacle, but the caller is told, so that Sensors skips the angled ray on that
    // side.
    if (hit.collider->CompareTag("Terrain")) {
        *terrain = true;
        return false;
    }
    if (normal) *normal = hit.normal;
    return true;
}

void CarEngine::Sensors() {
    const ks::Transform& t = transform();
    const ks::Vector3 p = t.position(), f = t.forward(), u = t.up(), r = t.right();
    avoiding = false;
    // Sums the votes of both sides, negative for left and positive for right. A straight hit
    // counts 1 and an angled one 0.5, so right straight with left angled gives -1 + 0.5 = -0.5.
    float m = 0.0f;
    bool terrain = false;

    const ks::Vector3 right =
        p + f * frontSensorPosition.z + u * frontSensorPosition.y + r * frontSideSensorPosition;
    if (Obstacle(right, f, &terrain)) {
        avoiding = true;
        m = -1.0f;
    } else if (!terrain && Obstacle(right, ks::Quaternion::AngleAxis(frontSensorAngle, u) * f, &terrain)) {
        avoiding = true;
        m = -0.5f;
    }

    const ks::Vector3 left = right - r * frontSideSensorPosition * 2.0f;
    if (Obstacle(left, f, &terrain)) {
        avoiding = true;
        m += 1.0f;
    } else if (!terrain && Obstacle(left, ks::Quaternion::AngleAxis(-frontSensorAngle, u) * f, &terrain)) {
        avoiding = true;
        m += 0.5f;
    }

    ks::Vector3 normal;
    // Straight hits on both sides cancel to 0, as at a wall ahead; the ray is cast again for the
    // wall's normal, which picks the side.
    if (m == 0.0f && Obstacle(left, f, &terrain, &normal)) {
        avoiding = true;
        // The normal's side in the car's own frame: in world x a car heading -z would turn into it.
        m = t.InverseTransformDirection(normal).x < 0.0f ? -1.0f : 1.0f;
    }
    // A vote of -0.5 with a 45 degree limit gives -22.5. With nothing seen, the target is left to
    // ApplySteer.
    if (avoiding) targetSteerAnlge = m * maxSteerAngle;
}

// Steers by the waypoint's sideways share of its distance: at local (3, 0, 4) the length is 5, so
// 3 / 5 x 45 = 27 degrees.
void CarEngine::ApplySteer() {
    if (avoiding) return;
    const ks::Vector3 v =
        transform().InverseTransformPoint(nodes[static_cast<std::size_t>(currectNode)]->position());
    const float length = v.magnitude();
    // A waypoint at the car's own origin has no bearing.
    targetSteerAnlge = length > 0.0f ? v.x / length * maxSteerAngle : 0.0f;
}

void CarEngine::Drive() {
    // Circumference times turns per hour, in kilometres: a 0.3 m wheel at 500 rpm gives about 56.5
    // km/h.
    currentSpeed = 2.0f * ks::Mathf::PI * wheelFL->radius * wheelFL->rpm() * 60.0f / 1000.0f;
    const float torque = currentSpeed < maxSpeed && !isBraking ? maxMotorTorque : 0.0f;
    wheelFL->motorTorque = torque;
    wheelFR->motorTorque = torque;
}

// Within 1 m the next waypoint becomes the target, and the last one wraps to 0, closing the loop.
void CarEngine::CheckWaypointDistance() {
    const ks::Vector3 target = nodes[static_cast<std::size_t>(currectNode)]->position();
    if (ks::Vector3::Distance(transform().position(), target) < 1.0f)
        currectNode = currectNode + 1 >= static_cast<int>(nodes.size()) ? 0 : currectNode + 1;
}

void CarEngine::Braking() {
    carRenderer->material().SetMainTexture(isBraking ? textureBraking : textureNormal);
    // The zero matters too: it releases the rear brakes once isBraking is cleared.
    const float torque = isBraking ? maxBrakeTorque : 0.0f;
    wheelRL->brakeTorque = torque;
    wheelRR->brakeTorque = torque;
}

void CarEngine::LerpToStreerAngle() {
    // At a 0.02 s step and turnSpeed 5, k is 0.1, so a wheel going from 0 to 45 first moves 4.5
    // degrees. The clamp stops a long step from overshooting.
    const float k = ks::Mathf::Clamp01(ks::Time::deltaTime() * turnSpeed);
    for (ks::WheelCollider* w : {wheelFL.get(), wheelFR.get()}) {
        if (!w) continue;
        w->steerAngle = w->steerAngle + (targetSteerAnlge - w->steerAngle) * k;
    }
}

}  // namespace kickstand

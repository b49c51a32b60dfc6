#pragma once
// The bike's physical assembly, as scenes, tests and benchmarks build it: the root "rigid_bike" with
// its rigid body and bike component, the marker objects the bike moves (CoM, swing arm, handlebar,
// lower fork leg, rear-view camera, brake lights), the body colliders tagged "Player" and "Moto_Meta",
// and the two wheel collider objects, each with its visible wheel as first child. Everything of the
// bike sits on the "Ignore Raycast" layer so the wheel rays see only the ground. Meshes are the
// scene's to add to the named objects.

#include <string>

#include "bike/bike_component.h"
#include "bike/bike_tuning.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace ks {
class World;
}

namespace kickstand {

enum class BikeSetUp {
    /// MyBike, reading "gameScenario".
    First,
    /// MyBike1, reading "gameScenario1".
    Second,
};

struct BikeRigOptions {
    BikeSetUp setUp = BikeSetUp::First;
    /// The root's name: "rigid_bike" for the first set-up, "rigid_bike1" for the second.
    std::string rootName = "rigid_bike";
    /// Where the root stands; the wheels hang below it.
    ks::Vector3 position{0.0f, 1.0f, -11.0f};
    ks::Quaternion rotation = ks::Quaternion::identity();
};

/// What a builder gets back to wire further (meshes, rider, cameras).
struct BikeRig {
    ks::Handle<ks::GameObject> root;
    ks::Handle<BikeComponent> bike;
    ks::Handle<ks::Rigidbody> body;
    ks::Handle<ks::WheelCollider> frontWheel;
    ks::Handle<ks::WheelCollider> rearWheel;
    /// Brake-light objects for the throttle-and-brake buttons.
    ks::Handle<ks::GameObject> brakeLight;
    ks::Handle<ks::GameObject> brakeLight2;
};

/// Builds the bike with this tuning; the bike's creation hook runs as the world decides.
BikeRig BuildBikeRig(ks::World& world, const BikeTuning& tuning, const BikeRigOptions& options = {});

}  // namespace kickstand

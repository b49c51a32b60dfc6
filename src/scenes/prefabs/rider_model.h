#pragma once
// The rider: a skeleton under "metarig" (hips, spine, chest, neck, head; upper_arm, forearm and hand
// .L and .R; thigh and shin .L and .R) dressed in helmet, jacket, trousers, boots and gloves built from
// capsules, boxes and spheres. Every bone's rest rotation is zero (standing, arms hanging, facing +z),
// the convention data/anim/rider.json is written for. The same body is the ragdoll's (ragdoll.h).
//
// AddRider seats him on a built bike rig: hands on grips that turn with the handlebar, the body on a
// sprung auxiliary joint that sways with the bike, the animator playing the rider's poses, and the
// rider component of the rig's set-up driving it all.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bike/bike_rig.h"
#include "engine/core/handle.h"
#include "engine/core/vector3.h"

namespace ks {
class Animator;
class GameObject;
class Material;
class Mesh;
class Transform;
class World;
}  // namespace ks

namespace kickstand {

class BikerMecanic;

/// Bone lengths and where the hips sit above the rider's own origin (m). The rider's origin is his
/// seat point, so the swaying joint turns him about the saddle.
struct RiderBody {
    /// metarig sits this far below the rider's origin; hips this far above metarig.
    float hipsHeight = 0.98f;
    float spine = 0.12f;
    float chest = 0.2f;
    float neck = 0.22f;
    float head = 0.1f;
    /// Shoulder joint from the chest's origin: half the shoulder width, and its height.
    float shoulderHalfWidth = 0.19f;
    float shoulderHeight = 0.17f;
    float upperArm = 0.31f;
    float forearm = 0.28f;
    float hipHalfWidth = 0.1f;
    float thigh = 0.44f;
    float shin = 0.44f;
};

/// The rider's kit: one mesh and material per dressing piece, shared by every copy so that a crash
/// builds no new meshes.
struct RiderLook {
    RiderBody body;
    std::vector<std::shared_ptr<ks::Mesh>> meshes;
    std::vector<std::shared_ptr<ks::Material>> materials;
};
RiderLook MakeRiderLook(const RiderBody& body = {});

/// A dressing piece's shape: a box of `size`, a capsule or cylinder of radius size.x and height size.y,
/// or a sphere of radius size.x, centred on its object.
struct RiderPiece {
    enum class Shape { Box, Capsule, Sphere, Cylinder };
    Shape shape = Shape::Box;
    ks::Vector3 size;
    /// Solid enough for the ragdoll to give it a collider (not the stripes and the visor).
    bool solid = false;
};
using RiderPieceHook = std::function<void(ks::GameObject& piece, const RiderPiece& shape)>;

/// Builds the dressed skeleton ("metarig" and everything under it) under root, on the "Ignore Raycast"
/// layer so wheel rays never see the body; onPiece sees each dressing piece (the ragdoll adds colliders).
void BuildRiderBody(ks::World& world, ks::GameObject& root, const RiderLook& look,
                    const RiderPieceHook& onPiece = {});

/// The bone paths under the rider's origin, as the crash copies them.
inline constexpr const char* kHipsPath = "metarig/hips";

struct RiderPlacement {
    /// The rider's origin (his seat point) from the handlebar's rest position, in the bike root's
    /// frame (m).
    ks::Vector3 seatFromBar{0.0f, -0.14f, -0.7f};
    /// Grip points in the handlebar's frame (m); the left one mirrors x.
    ks::Vector3 rightGrip{0.33f, 0.04f, -0.03f};
    /// Where the rider looks by default, from the seat in the bike root's frame (m).
    ks::Vector3 camPoint{0.0f, 0.4f, 8.0f};
    /// Radius around the point of interest within which he looks at it (m).
    float distanceToPoi = 6.0f;
};

struct RiderRig {
    ks::Handle<ks::GameObject> rider;
    ks::Handle<BikerMecanic> component;
    ks::Handle<ks::Animator> animator;
    ks::Handle<ks::Transform> fakeCharPhysJoint;
    ks::Handle<ks::Transform> rightHandTarget;
    ks::Handle<ks::Transform> leftHandTarget;
    ks::Handle<ks::Transform> camPoint;
    ks::Handle<ks::Transform> poi01;
};

/// Seats a rider on this bike: the rider component matches the rig's set-up (MyBikerMecanic for the
/// first, MyBikerMecanic1 for the second). The point of interest starts far away; a scene moves it.
RiderRig AddRider(ks::World& world, const BikeRig& rig, const RiderPlacement& placement = {});

}  // namespace kickstand

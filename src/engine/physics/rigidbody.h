#pragma once
// A rigid body: its object moves under gravity, forces and contacts. Colliders on the object and on
// its children (down to the next rigid body) make up its shape.
//
// The object's transform is the body's visual root; the centre of mass is a separate local point, so
// moving it shifts neither the pose nor the inertia. After every physics step the pose is written to
// the transform. Interpolating bodies show a pose blended between the last two steps in Update and
// LateUpdate and the stepped pose in FixedUpdate. Whatever the game writes into the transform itself
// (a restart that places the bike) wins: the body is moved there before the next step.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "engine/physics/physics_tag.h"
#include "engine/physics/pose.h"

class btCompoundShape;
class btRigidBody;

namespace ks {

class Collider;
class Joint;
class PhysicsWorld;
class WheelCollider;

enum class ForceMode {
    Force,           ///< continuous force (N), applied over the tick
    Acceleration,    ///< continuous acceleration (m/s²), whatever the mass
    Impulse,         ///< instant impulse (N s)
    VelocityChange,  ///< instant change of velocity (m/s), whatever the mass
};

enum class RigidbodyInterpolation { None, Interpolate };

/// Axes the solver keeps still; combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    std::string_view typeName() const override { return "Rigidbody"; }

    // ---- Mass
    /// Mass (kg, > 0; default 1). Inertia derived from the colliders scales with it.
    float mass() const { return mass_; }
    void SetMass(float kg);
    /// Centre of mass in the object's local frame (m, unscaled). Computed from the colliders' volumes
    /// until set; setting it (allowed every tick) moves neither the pose, nor the inertia, nor the
    /// velocity of any point of the body.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vector3 local);
    /// Back to the centre computed from the colliders.
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    /// Principal moments of inertia about the centre of mass along the object's axes (kg m²).
    /// Computed from the colliders (and scaled with the mass) until set.
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(Vector3 moments);
    void ResetInertiaTensor();

    // ---- Motion
    /// Velocity of the centre of mass (m/s, world).
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    /// Angular velocity (rad/s, world axes; positive turns clockwise looking along the axis).
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    /// Velocity of the body at a world point (m/s).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    /// Cap on the angular speed (rad/s; default 7).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radPerSecond);
    /// Linear drag (1/s): every tick the velocity is divided by (1 + dt * drag). Default 0.
    float drag() const { return drag_; }
    void SetDrag(float perSecond);
    /// Angular drag (1/s), as drag but for the spin. Default 0.05.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);

    // ---- Pose
    /// The object's pose as physics has it (the transform may show an interpolated one).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Teleports at once (velocity kept).
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    /// Kinematic bodies glide there during the next tick, pushing what is in the way; dynamic ones
    /// are placed there before the next tick.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    // ---- Forces (ignored while the body is not in a physics world)
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    /// Torque about the centre of mass (N m, world axes).
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    /// Force at a world point: also turns the body about its centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

    // ---- Behaviour
    /// Kinematic bodies are moved by the game (MovePosition or the transform), not by forces, and push
    /// dynamic bodies out of their way.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    /// Off: the body neither collides nor triggers nor is hit by rays, but still falls and moves.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints frozen);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    // ---- Sleeping: a body at rest for a while stops being simulated until something touches it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend Collider* physics::ColliderOfTag(const physics::PhysicsTag&, int);
    friend class WheelSolver;
    friend class Joint;
    friend class Collider;

    btRigidBody* built() const;
    /// The Bullet body (built on demand); nullptr while not in a physics world.
    btRigidBody* bullet() const;
    physics::Pose bulletObjectPose() const;
    // Puts the live body at this pose of its object at once, with nothing to interpolate from.
    void Teleport(btRigidBody& body, const physics::Pose& pose);
    void ApplyMassProperties();
    void ApplyConstraints();
    void ShiftCenterOfMass(Vector3 newCenter);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 centerOfMass_;
    bool centerOfMassSet_ = false;
    std::optional<Vector3> inertiaSet_;
    /// Inertia per kilogram computed from the colliders about the computed centre (m²).
    Vector3 inertiaPerKg_{1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f};
    Vector3 pendingVelocity_;
    Vector3 pendingAngularVelocity_;

    // Physics-side state, owned while registered with a physics world.
    PhysicsWorld* physics_ = nullptr;
    physics::PhysicsTag tag_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    /// Colliders in the compound, in the compound's child order.
    std::vector<Collider*> shapes_;
    /// Triggers that follow this body.
    std::vector<Collider*> triggers_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Joint*> joints_;
    int depth_ = 0;
    /// The nearest body among the object's parents: written first, and its writes move this one.
    Rigidbody* parentBody_ = nullptr;
    bool writtenThisPass_ = false;
    bool needsRebuild_ = false;
    /// Object poses after the previous and the last step (interpolation blends them).
    physics::Pose previousPose_;
    physics::Pose currentPose_;
    /// Transform version right after physics last wrote it: anything else means the game moved it.
    uint32_t writtenVersion_ = 0;
    bool showingBlend_ = false;
    std::optional<physics::Pose> moveTarget_;
    /// Velocities before the step, for impact speeds.
    Vector3 stepStartVelocity_;
    Vector3 stepStartAngularVelocity_;
};

}  // namespace ks

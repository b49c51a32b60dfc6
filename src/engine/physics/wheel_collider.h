#pragma once
// A wheel: a suspension ray, a spring and damper, a spinning wheel and a tyre with forward and sideways
// friction curves. It pushes on the rigid body of its parents at the contact point; it is not a body
// itself. Settings are plain fields read every physics tick.
//
// Geometry, in the wheel object's frame: the ray starts at `center` and runs down the object's -y for
// suspensionDistance + radius. `center` is the wheel centre at full compression (the top of the travel);
// the wheel hangs up to suspensionDistance below it. Forward is the object's +z turned by steerAngle
// about its y.
//
// How the forces are found, every physics tick (see wheel_solver.h for the details):
//  - Suspension: along the ground normal, F = m_sprung g (n·up) + k (x - x_target) + c ẋ, never
//    negative, solved implicitly (a soft constraint) so stiff springs on light bodies stay stable; a
//    hard bump stop at full compression. Sprung masses share the body's mass among its wheels by the
//    lever rule and follow the centre of mass. The preload makes the body rest at targetPosition;
//    any further load compresses the spring by load / spring.
//  - Tyre: each sub-step (three below 5 m/s, one above) drives the contact patch's slip velocity
//    towards zero with an impulse bounded by curve(slip) x stiffness x load (the peak grip below
//    0.3 m/s), so the tyre never overshoots (no jitter) and holds at standstill (no creep); the wheel
//    spin and the brake are solved together with the forward grip so a braked wheel holds on a slope.
//    Forward and sideways grip share a friction ellipse.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "engine/physics/joint_spring.h"
#include "engine/physics/wheel_friction_curve.h"
#include "engine/physics/wheel_hit.h"

namespace ks {

class PhysicsWorld;
class Rigidbody;

class WheelCollider final : public Component {
public:
    ~WheelCollider() override;
    std::string_view typeName() const override { return "WheelCollider"; }

    // ---- Settings
    /// Wheel radius (m).
    float radius = 0.5f;
    /// Suspension travel along the object's -y (m).
    float suspensionDistance = 0.3f;
    /// Wheel centre at full compression, in the object's local space (m).
    Vector3 center;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction = kDefaultForwardFriction;
    WheelFrictionCurve sidewaysFriction = kDefaultSidewaysFriction;
    /// Drive torque on the wheel (N m); positive drives forward.
    float motorTorque = 0.0f;
    /// Brake torque (N m, >= 0); it slows the spin down to zero and never reverses it.
    float brakeTorque = 0.0f;
    /// Steering (degrees about the object's y); positive turns the wheel from +z towards +x.
    float steerAngle = 0.0f;
    /// Wheel mass (kg): spin inertia is 1/2 mass radius².
    float mass = 20.0f;
    /// Spin damping (N m s): each sub-step ω /= 1 + dt * rate / inertia.
    float wheelDampingRate = 0.25f;
    /// Rolling resistance (force per unit load): on the ground, a torque of rollingResistance × load ×
    /// radius works against the spin like a light brake, so a coasting wheel comes to rest.
    float rollingResistance = 0.0f;

    // ---- State after the last physics tick
    /// Spin (revolutions per minute), positive rolling forward.
    float rpm() const;
    bool isGrounded() const { return grounded_; }
    /// The contact of the last tick; false (hit untouched) while in the air.
    bool GetGroundHit(WheelHit& hit) const;
    /// Where the wheel is drawn (world): suspension, steering and spin applied.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// Suspension compression (m): 0 fully extended, suspensionDistance fully compressed.
    float compression() const { return compression_; }
    /// Load share the suspension preload carries (kg), from the lever rule.
    float sprungMass() const { return sprungMass_; }
    /// Wheel spin (rad/s), positive rolling forward.
    float angularVelocity() const { return omega_; }
    /// The rigid body this wheel pushes on.
    Handle<Rigidbody> attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class WheelSolver;

    PhysicsWorld* physics_ = nullptr;
    Rigidbody* body_ = nullptr;
    bool grounded_ = false;
    WheelHit hit_;
    float compression_ = 0.0f;
    /// Distance of the wheel centre below `center` (m): suspensionDistance - compression.
    float travel_ = 0.3f;
    float sprungMass_ = 0.0f;
    float omega_ = 0.0f;
    float spinAngle_ = 0.0f;  // degrees, for the drawn pose
    /// Inputs of the last tick: a change wakes a sleeping body.
    float lastMotor_ = 0.0f;
    float lastBrake_ = 0.0f;
    float lastSteer_ = 0.0f;
    bool warnedBadSettings_ = false;
    /// Ray of the last tick (world), for debug drawing.
    Vector3 rayFrom_;
    Vector3 rayTo_;
};

}  // namespace ks

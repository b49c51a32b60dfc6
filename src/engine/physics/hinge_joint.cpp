/*
 * Keeps the limits in degrees and converts them to Bullet's radians with the sign reversed, as
 * angle() does on the way back. The setters store the value and leave the rebuild to
 * SettingsChanged.
 */
#include "engine/physics/hinge_joint.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/rigidbody.h"

namespace ks {

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    SettingsChanged();
}

void HingeJoint::SetLimits(JointLimits limits) {
    limits_ = limits;
    SettingsChanged();
}

float HingeJoint::angle() const {
    auto* hinge = dynamic_cast<btHingeConstraint*>(constraint());
    // Bullet counts the angle the other way round.
    return hinge ? -hinge->getHingeAngle() * Mathf::Rad2Deg : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(Rigidbody& own, Rigidbody* other) const {
    // Bullet's hinge turns about its frame's z.
    const Vector3 perpendicular =
        Vector3::Cross(axis(), Mathf::Abs(axis().normalized().y) < 0.9f ? Vector3::up() : Vector3::forward());
    // The perpendicular is already at right angles to axis(), so the hinge axis passes through as
    // z without being tilted.
    const physics::Pose frame = FrameAtAnchor(perpendicular, axis());
    const auto [inOwn, inOther] = BodyFrames(frame, own, other);
    std::unique_ptr<btHingeConstraint> hinge =
        std::make_unique<btHingeConstraint>(BulletBodyOf(&own), BulletBodyOf(other), inOwn, inOther);
    if (useLimits_) {
        // Reversing the sign also swaps the ends: -10 to 90 degrees becomes -90 to 10, which keeps
        // low below high.
        hinge->setLimit(-limits_.max * Mathf::Deg2Rad, -limits_.min * Mathf::Deg2Rad);
    } else {
        hinge->setLimit(1.0f, -1.0f);  // low above high: free
    }
    return hinge;
}

}  // namespace ks

#include "engine/physics/character_joint.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/bullet_math.h"
#include "engine/physics/rigidbody.h"

namespace ks {

void CharacterJoint::SetSwingAxis(Vector3 localAxis) {
    swingAxis_ = localAxis;
    SettingsChanged();
}

void CharacterJoint::SetTwistLimits(SoftJointLimit low, SoftJointLimit high) {
    lowTwist_ = low;
    highTwist_ = high;
    SettingsChanged();
}

void CharacterJoint::SetSwingLimits(SoftJointLimit swing1, SoftJointLimit swing2) {
    swing1_ = swing1;
    swing2_ = swing2;
    SettingsChanged();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::Build(Rigidbody& own, Rigidbody* other) const {
    // Bullet twists about its frame's x and limits the twist symmetrically: turning our frame to the
    // middle of [low, high] makes the range ± half its width. Swing 1 turns about the frame's z.
    const physics::Pose frame = FrameAtAnchor(axis(), swingAxis_);
    auto [inOwn, inOther] = BodyFrames(frame, own, other);
    const float low = Mathf::Min(lowTwist_.limit, highTwist_.limit);
    const float high = Mathf::Max(lowTwist_.limit, highTwist_.limit);
    inOwn.setRotation(inOwn.getRotation() *
                      btQuaternion(btVector3(1, 0, 0), (low + high) * 0.5f * Mathf::Deg2Rad));
    std::unique_ptr<btConeTwistConstraint> cone =
        std::make_unique<btConeTwistConstraint>(BulletBodyOf(&own), BulletBodyOf(other), inOwn, inOther);
    auto radians = [](float deg) { return Mathf::Max(Mathf::Abs(deg), 0.1f) * Mathf::Deg2Rad; };
    cone->setLimit(radians(swing1_.limit), radians(swing2_.limit),
                   Mathf::Max((high - low) * 0.5f, 0.1f) * Mathf::Deg2Rad);
    return cone;
}

}  // namespace ks

/*
 * Ties the joint's registration in the physics world to enabling, disabling and destruction, and
 * reports setting changes while physics_ is set. FrameAtAnchor turns anchor and axes into one
 * frame, which BodyFrames then expresses relative to each body's centre of mass for the
 * constraint. ShiftFrames corrects a live constraint in place, so the rest pose survives a moved
 * centre of mass.
 */
#include "engine/physics/joint.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace ks {

Joint::Joint() = default;

Joint::~Joint() {
    if (physics_) physics_->RemoveJoint(*this);
}

void Joint::OnEnable() {
    world().System<PhysicsWorld>().AddJoint(*this);
}

void Joint::OnDisable() {
    if (physics_) physics_->RemoveJoint(*this);
}

void Joint::SettingsChanged() {
    if (physics_) physics_->JointChanged(*this);
}

void Joint::SetConnectedBody(Handle<Rigidbody> body) {
    connectedBody_ = body;
    SettingsChanged();
}
void Joint::SetAnchor(Vector3 localPoint) {
    anchor_ = localPoint;
    SettingsChanged();
}
void Joint::SetAxis(Vector3 localAxis) {
    axis_ = localAxis;
    SettingsChanged();
}
void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    SettingsChanged();
}

physics::Pose Joint::FrameAtAnchor(Vector3 x, Vector3 zHint) const {
    x = x.normalized();
    if (x == Vector3::zero()) x = Vector3::right();
    // Removes the part of the hint along x: x = (1, 0, 0) with hint (1, 0, 2) leaves (0, 0, 2).
    Vector3 z = zHint - x * Vector3::Dot(x, zHint);
    if (z.sqrMagnitude() < 1e-8f) {
        // Any perpendicular will do.
        const Vector3 other = Mathf::Abs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
        z = other - x * Vector3::Dot(x, other);
    }
    z = z.normalized();
    // The order z, x gives a right-handed frame; the reverse would mirror it, and a mirrored basis
    // has no quaternion.
    const Vector3 y = Vector3::Cross(z, x);
    // The constructor takes rows, so the three axes end up as columns.
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    basis.getRotation(q);
    return {Vector3::Scale(anchor_, transform().lossyScale()), physics::ToKs(q)};
}

std::pair<btTransform, btTransform> Joint::BodyFrames(const physics::Pose& frameInObject,
                                                      const Rigidbody& own, const Rigidbody* other) const {
    // Bullet places a body's origin at its centre of mass: an anchor at height 1 with the centre
    // at 0.25 becomes 0.75.
    const physics::Pose inOwn{frameInObject.position - own.centerOfMass_, frameInObject.rotation};
    const physics::Pose world = own.bulletObjectPose() * frameInObject;
    if (!other) return {physics::ToBt(inOwn), physics::ToBt(world)};
    const physics::Pose inOtherObject = other->bulletObjectPose().Inverse() * world;
    const physics::Pose inOther{inOtherObject.position - other->centerOfMass_, inOtherObject.rotation};
    return {physics::ToBt(inOwn), physics::ToBt(inOther)};
}

btRigidBody& Joint::BulletBodyOf(const Rigidbody* body) {
    return body && body->built() ? *body->built() : btTypedConstraint::getFixedBody();
}

void Joint::ShiftFrames(const Rigidbody& body, Vector3 delta) {
    btTransform a, b;
    if (auto* hinge = dynamic_cast<btHingeConstraint*>(constraint_.get())) {
        a = hinge->getAFrame();
        b = hinge->getBFrame();
    } else if (auto* cone = dynamic_cast<btConeTwistConstraint*>(constraint_.get())) {
        a = cone->getAFrame();
        b = cone->getBFrame();
    } else {
        return;
    }
    // The frame must stay put in the object, so its origin moves against the centre: 0.75 becomes
    // 0.65 when the centre rises by 0.1. Rotations are unaffected.
    if (own_ == &body) a.setOrigin(a.getOrigin() - physics::ToBt(delta));
    if (other_ == &body) b.setOrigin(b.getOrigin() - physics::ToBt(delta));
    if (auto* hinge = dynamic_cast<btHingeConstraint*>(constraint_.get())) {
        hinge->setFrames(a, b);
    } else if (auto* cone = dynamic_cast<btConeTwistConstraint*>(constraint_.get())) {
        cone->setFrames(a, b);
    }
}

}  // namespace ks

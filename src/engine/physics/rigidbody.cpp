/*
 * Keeps a body's settings and passes them to a Bullet body that may not exist yet. Most reads and
 * writes go through bullet(), which has PhysicsWorld build what is pending; without a body they
 * fall back to stored values or the transform, while forces are dropped. Bullet places a body by
 * its centre of mass and the game by its object origin, so poses are converted with centerOfMass_
 * in both directions. Mass, inertia, gravity and the kinematic state are applied together in
 * ApplyMassProperties, which ends by applying the constraints. Calls that change motion also wake
 * the body, since Bullet does not move a sleeping one.
 */
#include "engine/physics/rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"

namespace ks {

namespace physics {
// A tag with its own collider answers at once. For a body's compound the child index picks the
// collider, and a missing or out-of-range index falls back to the first one. Null means that there
// is no collider to name.
Collider* ColliderOfTag(const PhysicsTag& tag, int childIndex) {
    if (tag.collider) return tag.collider;
    if (!tag.body) return nullptr;
    const std::vector<Collider*>& shapes = tag.body->shapes_;
    if (shapes.empty()) return nullptr;
    return childIndex >= 0 && static_cast<size_t>(childIndex) < shapes.size()
               ? shapes[static_cast<size_t>(childIndex)]
               : shapes.front();
}
}  // namespace physics

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // PhysicsWorld lists bodies by raw pointer, so a body destroyed while registered has to leave
    // here.
    if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    world().System<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveBody(*this);
}

// The Bullet body as it is now, without a flush; null until it is built.
btRigidBody* Rigidbody::built() const {
    return body_.get();
}

// Despite being const, this can build every pending component in the world through Flush. It still
// returns null when the body is not registered, so callers check.
btRigidBody* Rigidbody::bullet() const {
    if (!body_ && physics_) physics_->Flush();
    return body_.get();
}

// Needs a built body. With the centre of mass at (0, 1, 0), no rotation and Bullet's body at y =
// 3, the object is at y = 2.
physics::Pose Rigidbody::bulletObjectPose() const {
    const physics::Pose com = physics::ToKsPose(body_->getWorldTransform());
    return {com.position - com.rotation * centerOfMass_, com.rotation};
}

// ---------------------------------------------------------------- mass

void Rigidbody::SetMass(float kg) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(kg > 0.0f) || !std::isfinite(kg)) {
        Log::Warning("Rigidbody on \"" + name() + "\": mass " + std::to_string(kg) +
                     " is not positive; keeping " + std::to_string(mass_) + " kg");
        return;
    }
    mass_ = kg;
    if (body_) ApplyMassProperties();
}

void Rigidbody::ApplyMassProperties() {
    btRigidBody& b = *body_;
    const int kinematicFlag = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic_) {
        // Bullet reads mass 0 as immovable: forces and contacts cannot push a kinematic body.
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        b.setCollisionFlags(b.getCollisionFlags() | kinematicFlag);
        // A kinematic body moved by the game must not fall asleep.
        b.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Without a set tensor the moments follow the mass: 0.4 per kg at 10 kg gives 4 kg·m².
        const Vector3 inertia = inertiaSet_ ? *inertiaSet_ : inertiaPerKg_ * mass_;
        b.setMassProps(mass_, physics::ToBt(inertia));
        b.setCollisionFlags(b.getCollisionFlags() & ~kinematicFlag);
        // setActivationState does not replace DISABLE_DEACTIVATION, so leaving the kinematic state
        // needs the forced call; otherwise the body could never sleep again.
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    }
    // Refreshes the world-space inertia from the new local moments and the current rotation.
    b.updateInertiaTensor();
    if (useGravity_ && !isKinematic_) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Comes after setMassProps because Bullet turns this acceleration into a force using the
        // body's current mass.
        b.setGravity(physics::ToBt(physics_->gravity()));
    } else {
        // Without this flag Bullet would give the body the world's gravity again when it is added
        // to the world or when that gravity is set.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    ApplyConstraints();
}

void Rigidbody::ApplyConstraints() {
    using C = RigidbodyConstraints;
    // A factor of 0 cancels motion along or about that world axis, and 1 leaves it free. Freezing
    // rotation on x and z gives (0, 1, 0): the body can turn about the vertical only.
    auto free = [&](C flag) { return HasFlag(constraints_, flag) ? 0.0f : 1.0f; };
    body_->setLinearFactor(
        btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
    body_->setAngularFactor(
        btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    if (!Finite(local)) {
        Log::Warning("Rigidbody on \"" + name() + "\": centre of mass is not finite; ignored");
        return;
    }
    // Set before bullet(), which may build the body. Whatever centre the build leaves, the shift
    // below then moves it to the requested one.
    centerOfMassSet_ = true;
    if (bullet()) {
        ShiftCenterOfMass(local);
    } else {
        centerOfMass_ = local;
    }
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    // A body not yet built has nothing to recompute, so clearing the flag is enough.
    if (body_) {
        needsRebuild_ = true;
        physics_->RebuildCompound(*this);
    }
}

// Moves the centre of mass of a built body without moving the object. Lowering it from 0 to y =
// -0.5 gives d = (0, -0.5, 0): a child at y = 1 goes to 1.5 in the body frame while that frame
// drops by 0.5, so unrotated the child stays in place. Everything stored relative to the body
// frame has to shift by the same d.
void Rigidbody::ShiftCenterOfMass(Vector3 newCenter) {
    const Vector3 d = newCenter - centerOfMass_;
    if (d == Vector3::zero()) return;
    btRigidBody& b = *body_;
    // The shapes move by -d in the body frame and the body frame by +d in the world: the object stays.
    for (int i = 0; i < compound_->getNumChildShapes(); ++i) {
        btTransform t = compound_->getChildTransform(i);
        t.setOrigin(t.getOrigin() - physics::ToBt(d));
        // Passing false puts off the bounds update, so it runs once after the loop rather than
        // once for each child.
        compound_->updateChildTransform(i, t, false);
    }
    compound_->recalculateLocalAabb();
    // d is in body axes; the world transform and the velocity need it in world axes.
    const btVector3 shift = b.getWorldTransform().getBasis() * physics::ToBt(d);
    btTransform world = b.getWorldTransform();
    world.setOrigin(world.getOrigin() + shift);
    b.setWorldTransform(world);
    btTransform interpolation = b.getInterpolationWorldTransform();
    // Uses its own basis because the interpolation transform can have a different rotation from
    // the current one.
    interpolation.setOrigin(interpolation.getOrigin() + interpolation.getBasis() * physics::ToBt(d));
    b.setInterpolationWorldTransform(interpolation);
    // Every point keeps its velocity; the centre's is now that of the new point.
    b.setLinearVelocity(b.getLinearVelocity() + b.getAngularVelocity().cross(shift));
    // Contact points are stored in the body frame: move them with it, or a body at rest pops.
    btDispatcher& dispatcher = *physics_->dynamics().getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A manifold can list this body first or second, and that decides which of the two local
        // points belongs to it.
        const bool is0 = m->getBody0() == &b;
        if (!is0 && m->getBody1() != &b) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            btManifoldPoint& pt = m->getContactPoint(p);
            if (is0) {
                pt.m_localPointA -= physics::ToBt(d);
            } else {
                pt.m_localPointB -= physics::ToBt(d);
            }
        }
    }
    for (Joint* j : joints_) j->ShiftFrames(*this, d);
    // bulletObjectPose subtracts this value, so it must change together with the Bullet transform;
    // until this line it would give a shifted object pose.
    centerOfMass_ = newCenter;
    physics_->dynamics().updateSingleAabb(&b);
    // A body asleep on its old centre of mass may not be at rest on the new one.
    b.activate(true);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (btRigidBody* b = bullet()) return physics::ToKs(b->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass_);
}

Vector3 Rigidbody::inertiaTensor() const {
    if (inertiaSet_) return *inertiaSet_;
    // Called for its side effect: a pending body is built before inertiaPerKg_ is read.
    bullet();
    return inertiaPerKg_ * mass_;
}

void Rigidbody::SetInertiaTensor(Vector3 moments) {
    // Zero is allowed. Bullet stores an inverse of 0 for it, so torques cannot turn the body about
    // that axis.
    if (!Finite(moments) || moments.x < 0.0f || moments.y < 0.0f || moments.z < 0.0f) {
        Log::Warning("Rigidbody on \"" + name() +
                     "\": inertia tensor must be finite and not negative; ignored");
        return;
    }
    inertiaSet_ = moments;
    if (body_) ApplyMassProperties();
}

void Rigidbody::ResetInertiaTensor() {
    inertiaSet_.reset();
    if (body_) ApplyMassProperties();
}

// ---------------------------------------------------------------- motion

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = bullet()) return physics::ToKs(b->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    // NaN or infinity would spread to other bodies through the solver, so the old velocity is
    // kept.
    if (!Finite(v)) return;
    if (btRigidBody* b = bullet()) {
        b->setLinearVelocity(physics::ToBt(v));
        b->activate(true);
    } else {
        // With no body to take it, the value is kept here and velocity() returns it.
        pendingVelocity_ = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = bullet()) return physics::ToKs(b->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!Finite(w)) return;
    if (btRigidBody* b = bullet()) {
        b->setAngularVelocity(physics::ToBt(w));
        b->activate(true);
    } else {
        pendingAngularVelocity_ = w;
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    btRigidBody* b = bullet();
    // Without a body the spin is left out and every point gets the pending linear velocity.
    if (!b) return pendingVelocity_;
    // The centre's velocity plus spin cross offset: spinning at (0, 2, 0), a point 1 m along x
    // from the centre moves an extra (0, 0, -2) m/s.
    return physics::ToKs(
        b->getVelocityInLocalPoint(physics::ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

void Rigidbody::SetMaxAngularVelocity(float radPerSecond) {
    maxAngularVelocity_ = Mathf::Max(radPerSecond, 0.0f);
}
void Rigidbody::SetDrag(float perSecond) {
    // Only stored; PhysicsWorld applies drag as a step of its own tick. Negative values become 0,
    // since they would speed the body up.
    drag_ = Mathf::Max(perSecond, 0.0f);
}
void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag_ = Mathf::Max(perSecond, 0.0f);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (body_) {
        ApplyMassProperties();
        // Changing gravity does not wake a body in Bullet: one asleep in mid-air would keep
        // hanging there.
        body_->activate(true);
    }
}

// ---------------------------------------------------------------- pose

Vector3 Rigidbody::position() const {
    // The pose comes from Bullet, so it can differ from the transform while an interpolated pose
    // is shown.
    if (bullet()) return bulletObjectPose().position;
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (bullet()) return bulletObjectPose().rotation;
    return transform().rotation();
}

void Rigidbody::SetPosition(Vector3 p) {
    // Through the transform: the next tick places the body there.
    transform().SetPosition(p);
    // Moves the body now as well, so that position() returns the new place before the next tick.
    // The rotation comes from Bullet, not from a transform that may be showing a blended pose.
    if (btRigidBody* b = bullet()) Teleport(*b, {p, bulletObjectPose().rotation});
}

void Rigidbody::SetRotation(Quaternion q) {
    q = q.sanitized();
    transform().SetRotation(q);
    if (btRigidBody* b = bullet()) Teleport(*b, {bulletObjectPose().position, q});
}

// Places the body at an object pose and leaves its velocities alone. Call it after writing the
// transform, because it records the transform's version.
void Rigidbody::Teleport(btRigidBody& body, const physics::Pose& pose) {
    const btTransform t = physics::BodyTransform(pose, centerOfMass_);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    body.activate(true);
    // With both poses equal, interpolation has nothing to blend and the body does not slide across
    // from its old place.
    previousPose_ = currentPose_ = pose;
    // Marks the transform write just made as known, so it can be told apart from a later one by
    // the game.
    writtenVersion_ = transform().version();
}

void Rigidbody::MovePosition(Vector3 p) {
    // Builds on a target already waiting, so MovePosition and MoveRotation combine into one pose
    // in either order. A second call to the same method replaces its part.
    const Quaternion r = moveTarget_ ? moveTarget_->rotation : rotation();
    moveTarget_ = physics::Pose{p, r};
}

void Rigidbody::MoveRotation(Quaternion q) {
    const Vector3 p = moveTarget_ ? moveTarget_->position : position();
    moveTarget_ = physics::Pose{p, q.sanitized()};
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* b = bullet();
    if (!b || isKinematic_ || !Finite(force)) return;
    const btVector3 f = physics::ToBt(force);
    // Forces add up until the step, while impulses change the velocity at once. For 2 kg and a
    // value of 10: Force accelerates by 5 m/s², Acceleration by 10 m/s², Impulse adds 5 m/s and
    // VelocityChange adds 10 m/s. The mass-free modes multiply by the mass that Bullet later
    // divides out.
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * mass_);
            break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* b = bullet();
    if (!b || isKinematic_ || !Finite(torque)) return;
    const btVector3 t = physics::ToBt(torque);
    // Acceleration and velocity change are mass-free: scale by the inertia, in the body's axes.
    auto byInertia = [&](const btVector3& v) {
        // The moments are stored along the body's axes, so the vector is turned into them, scaled
        // and turned back. With moments (1, 2, 4), 3 rad/s² about the body's z needs a torque of
        // 12 N·m.
        const btMatrix3x3& basis = b->getWorldTransform().getBasis();
        return basis * ((basis.transpose() * v) * b->getLocalInertia());
    };
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            b->applyTorque(byInertia(t));
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->applyTorqueImpulse(byInertia(t));
            break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    btRigidBody* b = bullet();
    if (!b || isKinematic_ || !Finite(force) || !Finite(worldPoint)) return;
    // Bullet expects the offset from the centre of mass in world axes. A point on the centre gives
    // zero and so no turning.
    const btVector3 r = physics::ToBt(worldPoint) - b->getCenterOfMassPosition();
    const btVector3 f = physics::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, r);
            break;
        // Only the mass is cancelled here; how fast the body turns still depends on its inertia.
        case ForceMode::Acceleration:
            b->applyForce(f * mass_, r);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, r);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(f * mass_, r);
            break;
    }
    b->activate(true);
}

// ---------------------------------------------------------------- behaviour

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // An unregistered body just keeps the flag. A registered one goes through PhysicsWorld,
    // because the kind also decides which pairs may collide.
    if (physics_) physics_->BodyFilterChanged(*this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detectCollisions_ == detect) return;
    detectCollisions_ = detect;
    if (!body_) return;
    // Pairs the filter now refuses (or accepts) are found again from scratch.
    btOverlappingPairCache* pairs = physics_->dynamics().getBroadphase()->getOverlappingPairCache();
    pairs->cleanProxyFromPairs(body_->getBroadphaseHandle(), physics_->dynamics().getDispatcher());
    // Triggers that follow the body have Bullet objects of their own, and so pairs of their own to
    // clear.
    for (Collider* c : triggers_)
        if (c->object_)
            pairs->cleanProxyFromPairs(c->object_->getBroadphaseHandle(),
                                       physics_->dynamics().getDispatcher());
    // A body resting on something it no longer collides with has to wake up to fall.
    body_->activate(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints frozen) {
    constraints_ = frozen;
    if (body_) ApplyConstraints();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    const uint32_t rotation = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
    const uint32_t now = static_cast<uint32_t>(constraints_);
    // Changes the rotation bits and keeps position freezes. Unfreezing clears all three axes, even
    // one frozen separately through SetConstraints.
    SetConstraints(static_cast<RigidbodyConstraints>(freeze ? now | rotation : now & ~rotation));
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = bullet(); b && !isKinematic_) {
        // Cleared first, or the body would resume its old motion on waking. SetVelocity is not
        // used because it wakes the body.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = bullet()) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = bullet();
    // A body that Bullet is merely about to put to sleep still counts as awake, and so does one
    // that is not built.
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace ks

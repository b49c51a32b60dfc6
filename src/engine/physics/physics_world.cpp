// The physics world: Bullet's objects, and components entering and leaving them.

#include "engine/physics/physics_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace ks {

namespace {

// Sleep when slower than this for Bullet's deactivation time (2 s).
constexpr float kSleepLinearSpeed = 0.05f;   // m/s
// Both speeds must stay under their limits together; exceeding either restarts Bullet's countdown.
constexpr float kSleepAngularSpeed = 0.05f;  // rad/s

// Objects built in this file carry the address of their component's tag_, so the component must
// outlive its Bullet object.
const physics::PhysicsTag* TagOf(const btCollisionObject* o) {
    return static_cast<const physics::PhysicsTag*>(o->getUserPointer());
}

/// Broad-phase filter: groups and masks, plus a trigger never meets the body it follows and bodies
/// that do not detect collisions meet nothing.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Both directions must agree. Two static colliders, two triggers, or a kinematic body and
        // a static collider are thus dropped before any shape is tested.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const physics::PhysicsTag* ta = TagOf(static_cast<const btCollisionObject*>(a->m_clientObject));
        const physics::PhysicsTag* tb = TagOf(static_cast<const btCollisionObject*>(b->m_clientObject));
        if (!ta || !tb) return true;
        // A trigger's tag names the body it follows, which is also the body in the compound's tag.
        // Static colliders have no body, so the null check keeps them out of this rule.
        if (ta->body && ta->body == tb->body) return false;
        if (ta->body && !ta->body->detectCollisions()) return false;
        if (tb->body && !tb->body->detectCollisions()) return false;
        return true;
    }
};

// Surfaces in contact: the average friction and the larger bounciness.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Frictions of 0.6 and 0.2 give 0.4.
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar LargerRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

/// The nearest body in physics on this object or its parents.
Rigidbody* OwningBody(const Component& c, const PhysicsWorld& physics, const Rigidbody* excluding = nullptr) {
    // Starts at the component's own object, so a body there wins over one on a parent.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb != excluding && rb->isActiveAndEnabled() &&
                rb->world().FindSystem<PhysicsWorld>() == &physics)
                return rb;
    }
    return nullptr;
}

physics::Pose WorldPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

/// Bullet's default pools hold 4096 contact manifolds and pair algorithms (3.6 MB, every page
/// written up front); a ride keeps a few dozen alive. Past the pools Bullet allocates from the heap.
btDefaultCollisionConstructionInfo CollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// Bullet's world keeps plain pointers to the dispatcher, broadphase, solver and configuration, so
// these have to outlive dynamics_. The same holds for the filter handed to the pair cache.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(CollisionPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<PairFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    dynamics_->setGravity(physics::ToBt(gravity_));
    // Static objects are refreshed when they move; the rest are active or asleep.
    dynamics_->setForceUpdateAllAabbs(false);
    // The solver's order stays fixed (no SOLVER_RANDMIZE_ORDER): same input, same result.
    dynamics_->getSolverInfo().m_numIterations = 20;
    // These two are Bullet globals, not settings of this world: they apply to every Bullet world
    // in the process.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &LargerRestitution;
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the system goes; anything left is let go here.
    while (!joints_.empty()) RemoveJoint(*joints_.back());
    while (!wheels_.empty()) RemoveWheel(*wheels_.back());
    while (!bodies_.empty()) RemoveBody(*bodies_.back());
    // With the bodies gone no compound uses these shapes any more. The object still points at its
    // shape, so it leaves the world and is freed first.
    for (Collider* c : colliders_) {
        if (c->object_) dynamics_->removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->shape_.reset();
        c->physics_ = nullptr;
    }
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    dynamics_->setGravity(physics::ToBt(g));
    for (Rigidbody* b : bodies_)
        if (b->body_) {
            b->ApplyMassProperties();
            // A sleeping body is not integrated and would ignore the new gravity until something
            // else woke it.
            b->body_->activate(true);
        }
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.physics_ = this;
    body.tag_ = {&body, nullptr, NextSerial()};
    bodies_.push_back(&body);
    // Nothing is built yet; the next Flush does that. Membership is stale too, as colliders,
    // wheels and joints on this object or below it may now belong to this body.
    membershipChanged_ = dirty_ = depthOrderStale_ = true;
}

// Leaves the body's colliders registered and marked for placement, so the next Flush hands them to
// a body higher up or turns them into static colliders.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    DestroyBody(body);
    contacts_->ForgetSerial(body.tag_.serial);
    std::erase(bodies_, &body);
    body.physics_ = nullptr;
    membershipChanged_ = dirty_ = depthOrderStale_ = true;
}

void PhysicsWorld::AddCollider(Collider& c) {
    c.physics_ = this;
    c.tag_ = {nullptr, &c, NextSerial()};
    c.needsPlacement_ = true;
    colliders_.push_back(&c);
    membershipChanged_ = dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    // Must come before the shape is freed: it rebuilds the body's compound without this shape and
    // takes the collider's own object out of the world.
    DetachCollider(c);
    c.shape_.reset();
    std::erase(colliders_, &c);
    c.physics_ = nullptr;
    contacts_->Forget(c.world(), c);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    c.needsPlacement_ = true;
    dirty_ = true;
}

void PhysicsWorld::BodyFilterChanged(Rigidbody& body) {
    if (!body.body_) return;
    // Bullet takes group and mask when a body is added, so a change of kind means taking it out
    // and adding it again. Its joints' constraints leave and return with it.
    RemoveBodyFromDynamics(body);
    body.ApplyMassProperties();
    AddBodyToDynamics(body);
    // A mesh on a body that starts moving becomes its hull, and back.
    for (Collider* c : body.shapes_) c->needsPlacement_ = true;
    dirty_ = true;
}

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
    wheel.physics_ = this;
    wheels_.push_back(&wheel);
    // The owning body is looked up in ResolveMembership, since it may be registered later than the
    // wheel.
    membershipChanged_ = dirty_ = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
    if (wheel.body_) std::erase(wheel.body_->wheels_, &wheel);
    wheel.body_ = nullptr;
    wheel.grounded_ = false;
    std::erase(wheels_, &wheel);
    wheel.physics_ = nullptr;
}

void PhysicsWorld::AddJoint(Joint& joint) {
    joint.physics_ = this;
    joints_.push_back(&joint);
    dirty_ = true;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    DestroyJoint(joint);
    std::erase(joints_, &joint);
    joint.physics_ = nullptr;
}

void PhysicsWorld::JointChanged(Joint& joint) {
    DestroyJoint(joint);
    // Needed in addition to DestroyJoint, which returns early without marking anything when the
    // joint has no constraint yet.
    dirty_ = true;
}

// ---------------------------------------------------------------- bringing Bullet up to date

void PhysicsWorld::Flush() {
    if (!dirty_) return;
    // Cleared before the work, so that anything marking the world dirty along the way, such as
    // DestroyJoint during ResolveMembership, is looked at again by the next call.
    dirty_ = false;
    // The order matters: bodies exist before colliders and joints look for them, membership marks
    // colliders for placement, placement requests compounds, and compounds settle the centre of
    // mass before joints are built against it.
    for (Rigidbody* b : bodies_)
        if (!b->body_) BuildBody(*b);
    if (membershipChanged_) {
        membershipChanged_ = false;
        ResolveMembership();
    }
    for (Collider* c : colliders_)
        if (c->needsPlacement_) PlaceOwnObject(*c);
    for (Rigidbody* b : bodies_)
        if (b->needsRebuild_) RebuildCompound(*b);
    for (Joint* j : joints_)
        if (!j->constraint_) BuildJoint(*j);
    if (depthOrderStale_) SortBodiesByDepth();
}

void PhysicsWorld::ResolveMembership() {
    for (Collider* c : colliders_) {
        Rigidbody* owner = OwningBody(*c, *this);
        // The second condition catches colliders without an owner that have no static or trigger
        // object yet, such as new ones or those let go by a destroyed body.
        if (owner != c->body_ || (!owner && !c->object_)) {
            DetachCollider(*c);
            c->needsPlacement_ = true;
        }
    }
    // Both sides of the link are made afresh, so wheels that changed owner leave no stale entry.
    for (Rigidbody* b : bodies_) b->wheels_.clear();
    for (WheelCollider* w : wheels_) {
        w->body_ = OwningBody(*w, *this);
        if (w->body_) {
            w->body_->wheels_.push_back(w);
        } else if (!w->warnedBadSettings_) {
            // Warns once per wheel, not at each change of membership.
            w->warnedBadSettings_ = true;
            Log::Warning("WheelCollider on \"" + w->name() +
                         "\" has no Rigidbody on its object or parents; it does nothing");
        }
    }
    for (Joint* j : joints_) {
        Rigidbody* own = nullptr;
        for (Rigidbody* rb : j->gameObject().GetComponents<Rigidbody>())
            if (rb->physics_ == this) own = rb;
        Rigidbody* other = j->connectedBody_.get();
        if (other && other->physics_ != this) other = nullptr;
        // Drops constraints whose ends no longer match; Flush builds them again against the
        // present bodies later in the same call.
        if (j->constraint_ && (own != j->own_ || other != j->other_)) DestroyJoint(*j);
    }
}

// Undoes a placement but keeps shape_ and the registration. Callers that want the collider back
// must set needsPlacement_ themselves.
void PhysicsWorld::DetachCollider(Collider& c) {
    if (Rigidbody* b = c.body_) {
        // Triggers are not part of the compound, so removing one costs no rebuild.
        if (std::find(b->shapes_.begin(), b->shapes_.end(), &c) != b->shapes_.end()) {
            std::erase(b->shapes_, &c);
            // Now, not at the next flush: the compound must not outlive the shape.
            RebuildCompound(*b);
        }
        std::erase(b->triggers_, &c);
    }
    if (c.object_) {
        // Bullet holds a plain pointer to the object, so it has to leave the world before it is
        // destroyed.
        dynamics_->removeCollisionObject(c.object_.get());
        c.object_.reset();
    }
    c.body_ = nullptr;
    c.tag_.body = nullptr;
}

// Gives a collider its place from scratch, in one of three forms: a child of its body's compound,
// a trigger object, or a static body. Detaching first makes it fit for repeated calls.
void PhysicsWorld::PlaceOwnObject(Collider& c) {
    DetachCollider(c);
    c.needsPlacement_ = false;
    Rigidbody* body = OwningBody(c, *this);
    // The relative pose and the trigger's start pose below need a body that exists in Bullet.
    if (body && !body->body_) BuildBody(*body);
    const Vector3 scale = c.transform().lossyScale();
    // Replacing the old shape is possible because DetachCollider has just removed what pointed at
    // it. The second argument says whether the shape will be on a dynamic body.
    c.shape_ = std::make_unique<physics::ColliderShape>(c.BuildShape(scale, body && !body->isKinematic()));
    c.builtScale_ = scale;
    // Scale and version are noted together, so the next sync sees no change and does not place the
    // collider again.
    c.syncedVersion_ = c.transform().version();
    c.body_ = body;
    c.tag_.body = body;
    if (body) c.localPose_ = WorldPose(body->transform()).Inverse() * WorldPose(c.transform());
    if (body && !c.isTrigger_) {
        body->shapes_.push_back(&c);
        // Flush rebuilds after the last collider is placed, so several new colliders on one body
        // share a rebuild.
        body->needsRebuild_ = true;
        return;
    }
    const physics::Pose shapeInObject = c.shapePose();
    if (c.isTrigger_) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(c.shape_->shape.get());
        // Overlaps are still detected, but the solver applies no push.
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Awake for good, so that a body asleep inside still counts as inside.
        object->setActivationState(DISABLE_DEACTIVATION);
        // Follows the pose Bullet holds, since the transform may be showing a blended one between
        // steps.
        const physics::Pose objectPose =
            body ? body->bulletObjectPose() * c.localPose_ : WorldPose(c.transform());
        object->setWorldTransform(physics::ToBt(objectPose * shapeInObject));
        object->setUserPointer(&c.tag_);
        dynamics_->addCollisionObject(object.get(), physics::kTriggerGroup, physics::kTriggerMask);
        c.object_ = std::move(object);
        if (body) body->triggers_.push_back(&c);
        return;
    }
    // Zero mass is how Bullet marks a body as static.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape_->shape.get());
    info.m_startWorldTransform = physics::ToBt(WorldPose(c.transform()) * shapeInObject);
    info.m_friction = c.material_.friction;
    info.m_restitution = c.material_.bounciness;
    auto object = std::make_unique<btRigidBody>(info);
    object->setUserPointer(&c.tag_);
    dynamics_->addRigidBody(object.get(), physics::kStaticGroup, physics::kStaticMask);
    c.object_ = std::move(object);
    // Sleeping bodies that the new collider overlaps have to react to it.
    WakeBodiesNear(*c.object_);
}

// Creates the Bullet body with an empty compound, which RebuildCompound fills once the colliders
// are placed. The first centre of mass is the one the component holds and may move in that
// rebuild.
void PhysicsWorld::BuildBody(Rigidbody& body) {
    const physics::Pose pose = WorldPose(body.transform());
    body.compound_ = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, body.compound_.get());
    info.m_startWorldTransform = physics::BodyTransform(pose, body.centerOfMass_);
    info.m_linearSleepingThreshold = kSleepLinearSpeed;
    info.m_angularSleepingThreshold = kSleepAngularSpeed;
    body.body_ = std::make_unique<btRigidBody>(info);
    body.body_->setUserPointer(&body.tag_);
    // The pending velocities stand in while there is no Bullet body. DestroyBody saves into them,
    // so a body that leaves and comes back keeps its motion.
    body.body_->setLinearVelocity(physics::ToBt(body.pendingVelocity_));
    body.body_->setAngularVelocity(physics::ToBt(body.pendingAngularVelocity_));
    body.ApplyMassProperties();
    AddBodyToDynamics(body);
    // Starts without a pose difference, so the first frames do not blend from a stale place.
    body.previousPose_ = body.currentPose_ = pose;
    body.writtenVersion_ = body.transform().version();
    body.needsRebuild_ = true;
    depthOrderStale_ = true;
}

void PhysicsWorld::DestroyBody(Rigidbody& body) {
    // Loops over a copy, because DestroyJoint erases from body.joints_. The collider loops below
    // copy their lists for the same reason.
    for (Joint* j : std::vector<Joint*>(body.joints_)) DestroyJoint(*j);
    for (Collider* c : std::vector<Collider*>(body.shapes_)) {
        // Unlinked by hand instead of through DetachCollider, which would rebuild a compound that
        // is about to be freed for every shape.
        std::erase(body.shapes_, c);
        c->body_ = nullptr;
        c->tag_.body = nullptr;
        c->needsPlacement_ = true;
    }
    for (Collider* c : std::vector<Collider*>(body.triggers_)) {
        DetachCollider(*c);
        c->needsPlacement_ = true;
    }
    for (WheelCollider* w : body.wheels_) w->body_ = nullptr;
    body.wheels_.clear();
    if (body.body_) {
        RemoveBodyFromDynamics(body);
        // Must be read before the Bullet body is freed below.
        body.pendingVelocity_ = physics::ToKs(body.body_->getLinearVelocity());
        body.pendingAngularVelocity_ = physics::ToKs(body.body_->getAngularVelocity());
    }
    // The body points at the compound as its shape, so the body goes first.
    body.body_.reset();
    body.compound_.reset();
    dirty_ = true;
}

void PhysicsWorld::AddBodyToDynamics(Rigidbody& body) {
    if (body.isKinematic_) {
        dynamics_->addRigidBody(body.body_.get(), physics::kKinematicGroup, physics::kKinematicMask);
    } else {
        dynamics_->addRigidBody(body.body_.get(), physics::kDynamicGroup, physics::kDynamicMask);
    }
    // Constraints are added once the body is back in the world. Bullet's flag disables collision
    // between the joined bodies, hence the negation.
    for (Joint* j : body.joints_)
        if (j->constraint_) dynamics_->addConstraint(j->constraint_.get(), !j->enableCollision_);
}

void PhysicsWorld::RemoveBodyFromDynamics(Rigidbody& body) {
    // Bullet does not drop constraints along with a body; left in, they would go on acting on a
    // body outside the world. The constraint objects are kept for AddBodyToDynamics.
    for (Joint* j : body.joints_)
        if (j->constraint_) dynamics_->removeConstraint(j->constraint_.get());
    dynamics_->removeRigidBody(body.body_.get());
}

// Derives centre of mass and inertia from the shapes, builds a compound around that centre and
// swaps it in without a visible jump. Also called directly by DetachCollider, when a shape is
// about to go.
void PhysicsWorld::RebuildCompound(Rigidbody& body) {
    // Clearing the flag is fine even without a Bullet body, as BuildBody sets it again.
    body.needsRebuild_ = false;
    if (!body.body_) return;
    // Where each shape sits in the body object's frame, and what the shapes weigh together.
    struct Part {
        physics::Pose pose;
        float volume;
        Vector3 inertiaPerKg;
    };
    std::vector<Part> parts;
    float totalVolume = 0.0f;
    Vector3 weightedCenter;
    for (Collider* c : body.shapes_) {
        const Part p{c->localPose_ * c->shapePose(), c->shape_->volume, c->shape_->inertiaPerKg};
        totalVolume += p.volume;
        // Volume stands for mass, as if the density were uniform: volumes 1 and 3 at x = 0 and x =
        // 4 put the centre at (0 + 12) / 4 = 3.
        weightedCenter += p.pose.position * p.volume;
        parts.push_back(p);
    }
    // Without volume the centre falls back to the object's origin, and the previous inertiaPerKg_
    // stays.
    const Vector3 computedCenter = totalVolume > 0.0f ? weightedCenter / totalVolume : Vector3{};
    if (totalVolume > 0.0f) {
        // Parallel axes about the computed centre; products of inertia are dropped (principal axes are
        // taken to be the object's).
        Vector3 inertia;
        for (const Part& p : parts) {
            const float share = p.volume / totalVolume;
            const Vector3 d = p.pose.position - computedCenter;
            const Vector3 axes[3] = {p.pose.rotation * Vector3::right(), p.pose.rotation * Vector3::up(),
                                     p.pose.rotation * Vector3::forward()};
            for (int j = 0; j < 3; ++j) {
                float own = 0.0f;
                // Turns the shape's own inertia into the body's axes, weighted by squared axis
                // components. After a quarter turn about z, the body's x entry takes the shape's y
                // value.
                for (int k = 0; k < 3; ++k) own += axes[k][j] * axes[k][j] * p.inertiaPerKg[k];
                // The offset adds its squared distance from axis j: d = (3, 0, 0) adds nothing
                // about x and 9 about y and z, before the share is applied.
                inertia[j] += share * (own + d.sqrMagnitude() - d[j] * d[j]);
            }
        }
        body.inertiaPerKg_ = inertia;
    }
    // A centre set by the game wins. The inertia above is still taken about the computed centre.
    const Vector3 newCenter = body.centerOfMassSet_ ? body.centerOfMass_ : computedCenter;

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) {
        const physics::Pose child{parts[i].pose.position - newCenter, parts[i].pose.rotation};
        // Children go in the order of shapes_; SyncChildren depends on equal indices.
        compound->addChildShape(physics::ToBt(child), body.shapes_[i]->shape_->shape.get());
    }
    // Keep the object's pose and every point's velocity while the centre moves.
    const physics::Pose objectPose = body.bulletObjectPose();
    const btVector3 v = body.body_->getLinearVelocity();
    const btVector3 w = body.body_->getAngularVelocity();
    // Measured in the object's frame; the next line turns it into world space for the velocity.
    const Vector3 delta = newCenter - body.centerOfMass_;
    const btVector3 shift = physics::ToBt(objectPose.rotation * delta);
    body.centerOfMass_ = newCenter;
    // Bullet measures constraint frames from the centre of mass, so the anchors must shift with it
    // or the joints would pull the bodies to a new place.
    for (Joint* j : body.joints_) j->ShiftFrames(body, delta);
    const btTransform t = physics::BodyTransform(objectPose, newCenter);
    body.body_->setWorldTransform(t);
    body.body_->setInterpolationWorldTransform(t);
    // Velocity of a rigid body at its new centre: spinning at 2 rad/s about z with a shift of 1 m
    // along x adds 2 m/s along y.
    body.body_->setLinearVelocity(v + w.cross(shift));
    body.body_->setCollisionShape(compound.get());
    if (Collider* first = body.shapes_.empty() ? nullptr : body.shapes_.front()) {
        // Bullet keeps one friction and one restitution per body, so the first collider's material
        // speaks for the whole compound.
        body.body_->setFriction(first->material_.friction);
        body.body_->setRestitution(first->material_.bounciness);
    }
    if (btBroadphaseProxy* proxy = body.body_->getBroadphaseHandle()) {
        // Cached collision pairs still refer to the old compound and its children; they are
        // dropped before those go away. A body outside the world has no proxy and needs none of
        // this.
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
        dynamics_->updateSingleAabb(body.body_.get());
    }
    // Frees the old compound, which is possible now that the body uses the new one.
    body.compound_ = std::move(compound);
    body.ApplyMassProperties();
}

// Returns without a constraint when an end is not ready. The joint stays in joints_, so a later
// Flush that finds the world dirty tries again.
void PhysicsWorld::BuildJoint(Joint& joint) {
    Rigidbody* own = nullptr;
    for (Rigidbody* rb : joint.gameObject().GetComponents<Rigidbody>())
        if (rb->physics_ == this && rb->body_) own = rb;
    if (!own) return;
    Rigidbody* other = nullptr;
    if (Rigidbody* connected = joint.connectedBody_.get()) {
        if (connected->physics_ != this || !connected->body_) return;  // waits for the other body
        other = connected;
    }
    // A null second body means that no connected body is set; a connected one that is not ready
    // has returned above.
    joint.constraint_ = joint.Build(*own, other);
    if (!joint.constraint_) return;
    joint.own_ = own;
    joint.other_ = other;
    // Both bodies list the joint, so destroying either one takes the constraint down first.
    own->joints_.push_back(&joint);
    if (other) other->joints_.push_back(&joint);
    dynamics_->addConstraint(joint.constraint_.get(), !joint.enableCollision_);
}

void PhysicsWorld::DestroyJoint(Joint& joint) {
    if (!joint.constraint_) return;
    dynamics_->removeConstraint(joint.constraint_.get());
    // Takes the joint off both lists, which would otherwise lead DestroyBody and RebuildCompound
    // to a joint no longer attached there.
    if (joint.own_) std::erase(joint.own_->joints_, &joint);
    if (joint.other_) std::erase(joint.other_->joints_, &joint);
    joint.constraint_.reset();
    joint.own_ = joint.other_ = nullptr;
    // The joint may still be registered, and the next Flush then builds it anew.
    dirty_ = true;
}

void PhysicsWorld::SortBodiesByDepth() {
    depthOrderStale_ = false;
    for (Rigidbody* b : bodies_) {
        b->depth_ = 0;
        b->parentBody_ = nullptr;
        for (const Transform* t = b->transform().parent(); t; t = t->parent()) {
            // Counts all ancestors, not just those with bodies. A parent's count is smaller than
            // its child's, which is all the sort needs.
            ++b->depth_;
            // Stops at the nearest ancestor with a body in this world, while the walk goes on for
            // the depth.
            if (!b->parentBody_)
                for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
                    if (rb->physics_ == this) b->parentBody_ = rb;
        }
    }
    // Parents are written before their children; creation order within a depth.
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) {
        // The serial breaks ties, so the order does not depend on how the list was arranged
        // before.
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->tag_.serial < b->tag_.serial;
    });
}

void PhysicsWorld::WakeBodiesNear(const btCollisionObject& object) {
    btVector3 lo, hi;
    // The box is computed from the shape and its present transform, so it does not depend on the
    // broadphase having been updated.
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    for (Rigidbody* b : bodies_) {
        if (!b->body_ || b->body_->isActive()) continue;
        btVector3 blo, bhi;
        b->body_->getAabb(blo, bhi);
        // Touching boxes are enough: a body woken without need falls asleep again, while one left
        // asleep would not react.
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->body_->activate(true);
    }
}

}  // namespace ks

// One physics tick, and the poses physics writes into transforms.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_solver.h"

namespace ks {

namespace {

physics::Pose WorldPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

// Positions may differ by less than a micrometre. The dot product is taken as an absolute value
// because q and -q are the same rotation.
bool NearlySame(const physics::Pose& a, const physics::Pose& b) {
    return (a.position - b.position).sqrMagnitude() < 1e-12f &&
           Mathf::Abs(Quaternion::Dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

}  // namespace

void PhysicsWorld::OnFixedStep(World& world, float dt) {
    // Builds bodies and places colliders first, since the sync below skips bodies that have no
    // Bullet object yet.
    Flush();
    SyncFromTransforms();
    Flush();  // colliders whose scale changed
    ApplyDrag(dt);
    for (Rigidbody* b : bodies_)
        if (b->body_ && !b->wheels_.empty()) WheelSolver::Solve(*b, dt, *dynamics_);
    for (Rigidbody* b : bodies_) {
        if (!b->body_) continue;
        // Taken after drag and wheels but before Bullet steps, so these hold the velocities from
        // before collisions are resolved.
        b->stepStartVelocity_ = physics::ToKs(b->body_->getLinearVelocity());
        b->stepStartAngularVelocity_ = physics::ToKs(b->body_->getAngularVelocity());
    }
    // Zero substeps makes Bullet advance by exactly dt in one step, without an accumulator or
    // interpolation of its own; the world's fixed step already does that work.
    dynamics_->stepSimulation(dt, 0);
    ++stepCount_;
    for (Rigidbody* b : bodies_) {
        if (!b->body_ || b->isKinematic_) continue;
        const btVector3 w = b->body_->getAngularVelocity();
        const float limit = b->maxAngularVelocity_;
        // Scales the spin down and keeps its axis: a limit of 7 and a speed of 14 give a factor of
        // 0.5. Comparing squares spares slower bodies the square root.
        if (w.length2() > limit * limit) b->body_->setAngularVelocity(w * (limit / w.length()));
    }
    WritePoses();
    // Runs last, when the transforms already hold this step's poses.
    contacts_->Update(world, *dispatcher_);
}

void PhysicsWorld::SyncFromTransforms() {
    for (Rigidbody* b : bodies_) {
        if (!b->body_) continue;
        const Transform& t = b->transform();
        // writtenVersion_ is the transform's version after physics last wrote it, so a difference
        // means something else has moved the object since.
        if (t.version() != b->writtenVersion_) {
            // The game placed the body: it goes there, keeping its velocity.
            const physics::Pose pose = WorldPose(t);
            const btTransform bt = physics::BodyTransform(pose, b->centerOfMass_);
            b->body_->setWorldTransform(bt);
            // Bullet derives a kinematic body's velocity from the gap between this transform and
            // the world transform. Setting both makes the placement a jump without velocity.
            b->body_->setInterpolationWorldTransform(bt);
            b->body_->activate(true);
            dynamics_->updateSingleAabb(b->body_.get());
            // Equal poses leave nothing to blend, so the body is not drawn sliding from its old
            // place.
            b->previousPose_ = b->currentPose_ = pose;
            b->writtenVersion_ = t.version();
            b->showingBlend_ = false;
        }
        SyncChildren(*b);
        if (b->moveTarget_) {
            const btTransform bt = physics::BodyTransform(*b->moveTarget_, b->centerOfMass_);
            b->body_->setWorldTransform(bt);
            // Kinematic bodies take their velocity from the move; dynamic ones are just placed.
            if (!b->isKinematic_) {
                b->body_->setInterpolationWorldTransform(bt);
                b->previousPose_ = b->currentPose_ = *b->moveTarget_;
                // A dynamic body's target is used up here. A kinematic one keeps it until
                // WritePoses, which writes it to the transform after the step.
                b->moveTarget_.reset();
            }
            b->body_->activate(true);
            dynamics_->updateSingleAabb(b->body_.get());
        }
        PlaceFollowers(*b);
    }
    for (Collider* c : colliders_) {
        // Colliders that belong to a body are handled by SyncChildren and PlaceFollowers; those
        // awaiting placement are left to Flush.
        if (c->body_ || !c->object_ || c->needsPlacement_) continue;
        const Transform& t = c->transform();
        if (t.version() == c->syncedVersion_) continue;
        c->syncedVersion_ = t.version();
        // Scale is built into the shape, so a new scale needs a new shape; the second Flush in
        // OnFixedStep makes it.
        if (t.lossyScale() != c->builtScale_) {
            c->needsPlacement_ = dirty_ = true;
            continue;
        }
        const btTransform bt = physics::ToBt(WorldPose(t) * c->shapePose());
        c->object_->setWorldTransform(bt);
        c->object_->setInterpolationWorldTransform(bt);
        dynamics_->updateSingleAabb(c->object_.get());
        // Bodies asleep at the new place must wake to be pushed out. Triggers push nothing, so
        // they wake nobody.
        if (!c->isTrigger_) WakeBodiesNear(*c->object_);
    }
}

// Carries game edits of child offsets into the compound. It compares poses relative to the body,
// so a child that merely rode along with its parent causes no work.
void PhysicsWorld::SyncChildren(Rigidbody& b) {
    bool moved = false;
    const physics::Pose bodyInverse = WorldPose(b.transform()).Inverse();
    auto localPoseChanged = [&](Collider& c) {
        const uint32_t v = c.transform().version();
        if (v == c.syncedVersion_) return false;
        c.syncedVersion_ = v;
        if (c.transform().lossyScale() != c.builtScale_) {
            c.needsPlacement_ = dirty_ = true;
            return false;
        }
        const physics::Pose local = bodyInverse * WorldPose(c.transform());
        // The comparison is with the last accepted pose, not the last seen one, so slow drift adds
        // up until it passes the threshold.
        if (NearlySame(local, c.localPose_)) return false;
        c.localPose_ = local;
        return true;
    };
    for (size_t i = 0; i < b.shapes_.size(); ++i) {
        Collider& c = *b.shapes_[i];
        if (c.needsPlacement_ || !localPoseChanged(c)) continue;
        const physics::Pose shape = c.localPose_ * c.shapePose();
        // Child i of the compound is shapes_[i], and the compound's origin is the centre of mass,
        // hence the subtraction. Passing false puts off the bounds update, which is done once
        // after the loop.
        b.compound_->updateChildTransform(
            static_cast<int>(i),
            physics::ToBt(physics::Pose{shape.position - b.centerOfMass_, shape.rotation}), false);
        moved = true;
    }
    // Triggers are not in the compound; refreshing localPose_ is enough, as PlaceFollowers reads
    // it.
    for (Collider* c : b.triggers_)
        if (!c->needsPlacement_) localPoseChanged(*c);
    if (moved) {
        b.compound_->recalculateLocalAabb();
        dynamics_->updateSingleAabb(b.body_.get());
    }
}

// Moves the triggers along with their body. Their boxes need no update here, because triggers are
// kept from deactivating and Bullet refreshes the boxes of active objects in its step.
void PhysicsWorld::PlaceFollowers(Rigidbody& b) {
    if (b.triggers_.empty()) return;
    const physics::Pose objectPose = b.bulletObjectPose();
    for (Collider* c : b.triggers_)
        if (c->object_)
            c->object_->setWorldTransform(physics::ToBt(objectPose * c->localPose_ * c->shapePose()));
}

void PhysicsWorld::ApplyDrag(float dt) {
    for (Rigidbody* b : bodies_) {
        if (!b->body_ || b->isKinematic_ || !b->body_->isActive()) continue;
        // Dividing instead of subtracting keeps the velocity from changing sign however large the
        // drag: with drag 2 and dt 0.02 the speed is divided by 1.04.
        if (b->drag_ > 0.0f)
            b->body_->setLinearVelocity(b->body_->getLinearVelocity() / (1.0f + dt * b->drag_));
        if (b->angularDrag_ > 0.0f)
            b->body_->setAngularVelocity(b->body_->getAngularVelocity() / (1.0f + dt * b->angularDrag_));
    }
}

void PhysicsWorld::WriteBodyPose(Rigidbody& b, const physics::Pose& pose) {
    // Must come before the write. Moving the body bumps the children's versions, and an offset the
    // game had just changed would be lost when they are marked as synced below.
    SyncChildren(b);
    b.transform().SetPositionAndRotation(pose.position, pose.rotation);
    // Records our own write, so that the next sync does not take it for a placement by the game.
    b.writtenVersion_ = b.transform().version();
    for (Collider* c : b.shapes_) c->syncedVersion_ = c->transform().version();
    for (Collider* c : b.triggers_) c->syncedVersion_ = c->transform().version();
    b.writtenThisPass_ = true;
}

// Shared walk over the bodies for stepping, blending and restoring. poseOf returns the pose to
// write, or nullopt to leave the transform alone. With bodies_ sorted parents first, a child
// already knows whether its parent was written.
template <class PoseOf>
void PhysicsWorld::WritePass(PoseOf&& poseOf) {
    // Decided before anything is written: our own writes move the children too.
    for (Rigidbody* b : bodies_) b->writtenThisPass_ = false;
    placedByGame_.assign(bodies_.size(), 0);
    for (size_t i = 0; i < bodies_.size(); ++i)
        placedByGame_[i] =
            bodies_[i]->body_ && bodies_[i]->transform().version() != bodies_[i]->writtenVersion_;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& b = *bodies_[i];
        if (!b.body_) continue;
        // Writing a parent drags its children's transforms along, so a child body has to have its
        // own world pose written again even if it did not move.
        const bool parentWritten = b.parentBody_ && b.parentBody_->writtenThisPass_;
        // Kinematic bodies without a move follow their transforms, inside the hierarchy.
        if (b.isKinematic_ && !b.moveTarget_) continue;
        std::optional<physics::Pose> pose = poseOf(b, static_cast<bool>(placedByGame_[i]), parentWritten);
        if (pose) WriteBodyPose(b, *pose);
    }
}

void PhysicsWorld::WritePoses() {
    WritePass([](Rigidbody& b, bool, bool parentWritten) -> std::optional<physics::Pose> {
        b.showingBlend_ = false;
        physics::Pose pose;
        if (b.isKinematic_) {
            // WritePass skips kinematic bodies without a target, so the optional holds a value
            // here.
            pose = *b.moveTarget_;
            b.moveTarget_.reset();
        } else if (b.body_->isActive() || parentWritten) {
            pose = b.bulletObjectPose();
        } else {
            // A body at rest gets equal poses, which ends its blending.
            b.previousPose_ = b.currentPose_;
            return std::nullopt;
        }
        b.previousPose_ = b.currentPose_;
        b.currentPose_ = pose;
        return pose;
    });
    // Waits until the pass is done, as triggers are placed from the bodies' final poses.
    for (Rigidbody* b : bodies_)
        if (b->body_) PlaceFollowers(*b);
}

void PhysicsWorld::OnBeforeUpdate(World& world) {
    const auto& time = world.time();
    // The share of the next fixed step already elapsed: 0.005 s accumulated over a 0.02 s step
    // gives 0.25, a quarter of the way from the previous pose to the current one.
    const float alpha = Mathf::Clamp01(static_cast<float>(time.fixedAccumulator / time.fixedDeltaTime));
    WritePass([alpha](Rigidbody& b, bool placedByGame, bool parentWritten) -> std::optional<physics::Pose> {
        const bool blend = b.interpolation_ == RigidbodyInterpolation::Interpolate && !placedByGame &&
                           !b.isKinematic_ && !(b.previousPose_ == b.currentPose_);
        if (!blend && !parentWritten) return std::nullopt;
        // Remembered so that OnBeginFrame knows which transforms show a blended pose and must be
        // put back.
        b.showingBlend_ = blend;
        if (!blend) return b.currentPose_;
        return physics::Pose{Vector3::Lerp(b.previousPose_.position, b.currentPose_.position, alpha),
                             Quaternion::Slerp(b.previousPose_.rotation, b.currentPose_.rotation, alpha)};
    });
}

void PhysicsWorld::OnBeginFrame(World&, float) {
    // FixedUpdate reads the stepped pose, not the blended one.
    WritePass([](Rigidbody& b, bool placedByGame, bool parentWritten) -> std::optional<physics::Pose> {
        // A body the game has moved since the blend was written is not restored for its own sake,
        // which would undo that placement.
        const bool restore = b.showingBlend_ && !placedByGame;
        b.showingBlend_ = false;
        if (!restore && !parentWritten) return std::nullopt;
        return b.currentPose_;
    });
}

}  // namespace ks

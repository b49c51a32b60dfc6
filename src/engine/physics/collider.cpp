/*
 * Ties a collider's lifetime to the physics world: enabling registers it, disabling or destroying
 * it removes it. Setters store their value and pass the change on only while physics_ is set;
 * otherwise the value just waits in its field.
 */
#include "engine/physics/collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace ks {

Collider::Collider() = default;

Collider::~Collider() {
    if (physics_) physics_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    world().System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (physics_) physics_->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 localCenter) {
    center_ = localCenter;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    ShapeChanged();
}

// Uses the scale the shape was built at, not the transform's current one, to stay in step with the
// shape: a centre at y = 1 built at scale 2 sits at y = 2, plus the shape's offset.
physics::Pose Collider::shapePose() const {
    const Vector3 offset = shape_ ? shape_->offset : Vector3{};
    return {Vector3::Scale(center_, builtScale_) + offset, Quaternion::identity()};
}

Handle<Rigidbody> Collider::attachedRigidbody() const {
    if (body_) return body_;
    // With no body recorded, searches from this object upwards, so the nearest enabled one wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return {};
}

Bounds Collider::bounds() const {
    if (physics_) physics_->Flush();
    if (!shape_) return {transform().position(), {}};
    btTransform pose;
    if (object_) {
        pose = object_->getWorldTransform();
    } else if (body_ && body_->built()) {
        // Composed right to left: shape to collider object, to body object, to world.
        pose = physics::ToBt(body_->bulletObjectPose() * localPose_ * shapePose());
    } else {
        return {transform().position(), {}};
    }
    btVector3 lo, hi;
    shape_->shape->getAabb(pose, lo, hi);
    return Bounds::FromMinMax(physics::ToKs(lo), physics::ToKs(hi));
}

}  // namespace ks

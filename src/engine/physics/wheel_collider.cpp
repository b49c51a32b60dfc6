/*
 * Keeps the wheel registered with the physics world while enabled and turns its stored spin,
 * travel and contact into readings for the game.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace ks {

WheelCollider::~WheelCollider() {
    if (physics_) physics_->RemoveWheel(*this);
}

void WheelCollider::OnEnable() {
    world().System<PhysicsWorld>().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (physics_) physics_->RemoveWheel(*this);
}

float WheelCollider::rpm() const {
    // 10 rad/s gives about 95.5 rpm; the sign is kept.
    return omega_ * 60.0f / (2.0f * Mathf::PI);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    const Vector3 up = t.up();
    // Without a physics world or a body the wheel is shown fully extended, a negative
    // suspensionDistance counting as zero.
    const float below = physics_ && body_ ? travel_ : Mathf::Max(suspensionDistance, 0.0f);
    position = t.TransformPoint(center) - up * below;
    // Spin acts first, about the local x axis, then steering turns that axle.
    rotation = t.rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

Handle<Rigidbody> WheelCollider::attachedRigidbody() const {
    // Flushing first lets body_ reflect any change the flush makes to it.
    if (physics_) physics_->Flush();
    return body_;
}

}  // namespace ks

#include "rider/swaying_joint.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"

namespace kickstand {

void SwayingJoint::Start() {
    body_ = GetComponent<ks::Rigidbody>();
    if (!body_ || !anchorBody)
        ks::Log::Warning("SwayingJoint on \"" + name() +
                         "\": needs a Rigidbody on its object and an anchor body; it does not sway back");
}

void SwayingJoint::FixedUpdate() {
    ks::Rigidbody* own = body_.get();
    ks::Rigidbody* anchor = anchorBody.get();
    if (!own || !anchor) return;
    if (anchor->IsSleeping()) {
        // The bike sleeps: nothing sways until it wakes, and the joint waits with it.
        if (!own->IsSleeping()) own->Sleep();
        restingFor_ = 0.0f;
        return;
    }
    auto resting = [](const ks::Rigidbody& b) {
        return b.velocity().sqrMagnitude() < kRestSpeed * kRestSpeed &&
               b.angularVelocity().sqrMagnitude() < kRestAngularSpeed * kRestAngularSpeed;
    };
    restingFor_ = resting(*own) && resting(*anchor) ? restingFor_ + ks::Time::fixedDeltaTime() : 0.0f;
    if (restingFor_ >= kRestBeforeSleep) {
        own->Sleep();
        anchor->Sleep();
        restingFor_ = 0.0f;
        return;
    }
    // The sway as a rotation vector in the anchor's frame; 2·xyz is exact enough for a few degrees and
    // saturates gently beyond.
    const ks::Quaternion anchorRotation = anchor->rotation();
    const ks::Quaternion sway = ks::Quaternion::Inverse(anchorRotation) * own->rotation();
    const float sign = sway.w < 0.0f ? -2.0f : 2.0f;
    const ks::Vector3 angle = anchorRotation * ks::Vector3{sway.x * sign, sway.y * sign, sway.z * sign};
    const ks::Vector3 rate = own->angularVelocity() - anchor->angularVelocity();
    const ks::Vector3 torque = angle * -stiffness - rate * damping;
    own->AddTorque(torque);
    anchor->AddTorque(-torque);
}

}  // namespace kickstand

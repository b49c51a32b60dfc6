#pragma once
// The auxiliary joint the rider sways on: a small body pinned to the bike at the saddle and pulled back
// upright by a damped spring, so it rocks with the bike's braking, throttle and bumps. The rider copies
// its local rotation each frame (BikerMecanic).
//
// The spring's torque would wake the bike on every tick and keep it from ever falling asleep, so
// once both bodies have rested as long as physics waits before sleeping, the two are put to sleep
// together; anything that moves the bike wakes them both again.

#include "engine/core/behaviour.h"

namespace ks {
class Rigidbody;
}

namespace kickstand {

class SwayingJoint final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "SwayingJoint"; }

    /// The body the joint hangs on (the bike); the spring pushes back on it.
    ks::Handle<ks::Rigidbody> anchorBody;
    /// Restoring torque per radian of sway (N m / rad).
    float stiffness = 60.0f;
    /// Torque per rad/s of sway rate (N m s / rad).
    float damping = 5.0f;

    /// Below these speeds (m/s, rad/s) for this long (s), the bike and the joint are at rest.
    static constexpr float kRestSpeed = 0.05f;
    static constexpr float kRestAngularSpeed = 0.05f;
    static constexpr float kRestBeforeSleep = 2.0f;

    void Start() override;
    void FixedUpdate() override;

private:
    ks::Handle<ks::Rigidbody> body_;
    float restingFor_ = 0.0f;
};

}  // namespace kickstand

#pragma once
// The auxiliary joint the rider sways on: a small body pinned to the bike at the saddle and pulled back
// upright by a damped spring, so it rocks with the bike's braking, throttle and bumps. The rider copies
// its local rotation each frame (BikerMecanic).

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

    void Start() override;
    void FixedUpdate() override;

private:
    ks::Handle<ks::Rigidbody> body_;
};

}  // namespace kickstand

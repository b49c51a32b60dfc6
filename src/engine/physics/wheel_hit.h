#pragma once
// Where a wheel touches the ground, and how hard.

#include "engine/core/handle.h"
#include "engine/core/vector3.h"

namespace ks {

class Collider;

struct WheelHit {
    /// Contact point on the ground (m, world).
    Vector3 point;
    /// Ground normal at the contact.
    Vector3 normal;
    /// Rolling direction and sideways direction in the ground plane (world; forward turned by steering).
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    /// Load the suspension pushes with (N).
    float force = 0.0f;
    /// Forward slip the tyre ends the tick with, negative while driving, positive while braking: while
    /// it grips, the slip its curve needs for the force it passes; while it slides, the slip ratio
    /// (v - ω r) / max(|v|, v_min) left after its push.
    float forwardSlip = 0.0f;
    /// Sideways slip angle (rad), positive when the contact patch slides to the wheel's right.
    float sidewaysSlip = 0.0f;
    /// The ground's collider.
    Handle<Collider> collider;
};

}  // namespace ks

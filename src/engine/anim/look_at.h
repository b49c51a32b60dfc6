#pragma once
// Turning a head towards a point, within limits, in world space.
//
// The limits are measured from the head's animated facing, in a frame whose up is the body's up:
// yaw is the turn left or right about that up, pitch the turn up or down. A point outside them is
// looked at as far as the limits go, so a point behind the rider never wrings his neck.

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace ks {

struct LookAtLimits {
    float maxYaw = 70.0f;    // degrees
    float maxPitch = 40.0f;  // degrees
};

/// The world-space turn (to pre-multiply onto the head's world rotation) that brings `facing` from
/// `headPosition` towards `target`, limited, then scaled by weight (0 ... 1). Identity when the
/// target sits on the head or an input is not finite.
Quaternion SolveLookAt(Vector3 headPosition, Vector3 facing, Vector3 bodyUp, Vector3 target, float weight,
                       LookAtLimits limits);

}  // namespace ks

/*
 * Expresses the target as a yaw and pitch in a frame built on the head's animated facing, clamps
 * both, and turns the result back into one world-space rotation. Degenerate input ends early with
 * the identity.
 */
#include "engine/anim/look_at.h"

#include <cmath>

#include "engine/core/mathf.h"

namespace ks {

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Quaternion SolveLookAt(Vector3 headPosition, Vector3 facing, Vector3 bodyUp, Vector3 target, float weight,
                       LookAtLimits limits) {
    const Quaternion none = Quaternion::identity();
    if (!Finite(headPosition) || !Finite(facing) || !Finite(bodyUp) || !Finite(target) ||
        !std::isfinite(weight))
        return none;
    weight = Mathf::Clamp01(weight);
    const Vector3 forward = facing.normalized();
    const Vector3 toTarget = (target - headPosition).normalized();
    // A normalised vector has length 1 or, with no direction to give, 0; testing against 0.5 tells
    // the two apart.
    if (weight <= 0.0f || forward.sqrMagnitude() < 0.5f || toTarget.sqrMagnitude() < 0.5f) return none;

    // A frame on the animated facing: up is the body's up made square to it.
    Vector3 up = bodyUp - forward * Vector3::Dot(bodyUp, forward);
    // A body up along the facing leaves nothing once made square, so a world axis stands in; the
    // second serves when the facing lies along right.
    if (up.sqrMagnitude() < 1e-8f) up = Vector3::Cross(forward, Vector3::right());
    if (up.sqrMagnitude() < 1e-8f) up = Vector3::Cross(forward, Vector3::forward());
    up.Normalize();
    const Vector3 right = Vector3::Cross(up, forward);

    const float f = Vector3::Dot(toTarget, forward);
    const float r = Vector3::Dot(toTarget, right);
    const float u = Vector3::Dot(toTarget, up);
    const float yawLimit = Mathf::Clamp(limits.maxYaw, 0.0f, 180.0f) * Mathf::Deg2Rad;
    const float pitchLimit = Mathf::Clamp(limits.maxPitch, 0.0f, 90.0f) * Mathf::Deg2Rad;
    // Atan2 covers the full circle: a target 170 degrees to the right is held at 70 with the
    // default limit.
    const float yaw = Mathf::Clamp(Mathf::Atan2(r, f), -yawLimit, yawLimit);
    const float pitch = Mathf::Clamp(Mathf::Asin(Mathf::Clamp(u, -1.0f, 1.0f)), -pitchLimit, pitchLimit);

    const float cp = Mathf::Cos(pitch);
    const Vector3 look =
        forward * (cp * Mathf::Cos(yaw)) + right * (cp * Mathf::Sin(yaw)) + up * Mathf::Sin(pitch);
    return Quaternion::Slerp(none, Quaternion::FromToRotation(forward, look), weight);
}

}  // namespace ks

#pragma once
// Where a ray met a collider.

#include "engine/core/handle.h"
#include "engine/core/vector3.h"

namespace ks {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    /// World position of the hit (m).
    Vector3 point;
    /// Surface normal at the hit, facing the ray's origin side.
    Vector3 normal;
    /// Distance from the ray's origin to the hit (m).
    float distance = 0.0f;
    Handle<Collider> collider;
    /// The collider's rigid body; empty for static geometry.
    Handle<Rigidbody> rigidbody;
    /// The rigid body's transform, or the collider's when it is static.
    Handle<Transform> transform;
};

}  // namespace ks

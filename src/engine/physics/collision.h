#pragma once
// What a behaviour learns when its object starts touching another solid one (OnCollisionEnter).

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/vector3.h"

namespace ks {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    /// World position of the contact (m).
    Vector3 point;
    /// Surface normal at the contact, pointing away from the other object towards this one.
    Vector3 normal;
    /// Distance between the surfaces; negative while they overlap (m).
    float separation = 0.0f;
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
};

/// One new contact between this object and another, seen from this object.
struct Collision {
    /// Velocity of the other object relative to this one at the first contact point, just before the
    /// impact was resolved (m/s). Its magnitude is the impact speed.
    Vector3 relativeVelocity;
    /// Impulse the solver applied to this object during the step of the impact (N s).
    Vector3 impulse;
    /// The other object's collider that touched (the first of them when several did).
    Handle<Collider> collider;
    /// The other object's rigid body; empty for static geometry.
    Handle<Rigidbody> rigidbody;
    /// The object of the other rigid body, or of the other collider when it is static.
    Handle<GameObject> gameObject;
    Handle<Transform> transform;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace ks

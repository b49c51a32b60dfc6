#pragma once
// Conversions between the engine's math types and Bullet's.
//
// Both libraries build rotation matrices and cross products from the same formulas, so numbers pass
// through unchanged: the game reads them in its left-handed frame, Bullet in its right-handed one, and
// every physical law involved (gravity, contacts, rigid-body motion) is the same in the mirror.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "engine/physics/pose.h"

namespace ks::physics {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToKs(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToKs(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

inline btTransform ToBt(const Pose& p) {
    return ToBt(p.position, p.rotation);
}
inline Pose ToKsPose(const btTransform& t) {
    return {ToKs(t.getOrigin()), ToKs(t.getRotation())};
}

/// Where Bullet keeps a body: at its centre of mass (local to the object), not at the object's pose.
inline btTransform BodyTransform(const Pose& objectPose, Vector3 centerOfMass) {
    return ToBt(objectPose * Pose{centerOfMass, Quaternion::identity()});
}

}  // namespace ks::physics

#pragma once
// A rigid pose (position and rotation, no scale): how physics places objects and shapes.

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace ks::physics {

struct Pose {
    Vector3 position;
    Quaternion rotation;

    Vector3 TransformPoint(Vector3 p) const { return position + rotation * p; }
    Vector3 InverseTransformPoint(Vector3 p) const { return Quaternion::Inverse(rotation) * (p - position); }
    /// The pose of a child given its pose relative to this one.
    Pose operator*(const Pose& local) const {
        return {TransformPoint(local.position), (rotation * local.rotation).normalized()};
    }
    Pose Inverse() const {
        const Quaternion inv = Quaternion::Inverse(rotation);
        return {inv * -position, inv};
    }
    bool operator==(const Pose&) const = default;
};

}  // namespace ks::physics

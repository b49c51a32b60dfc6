#pragma once
// A collider's shape as Bullet sees it, with whatever data the shape reads from.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>

#include <memory>
#include <vector>

#include "engine/core/vector3.h"

namespace ks::physics {

struct ColliderShape {
    /// Triangle data a mesh shape reads; declared first so it outlives the shape.
    std::unique_ptr<btStridingMeshInterface> mesh;
    /// Heights a height-field shape reads, likewise.
    std::vector<float> heights;
    std::unique_ptr<btCollisionShape> shape;
    /// Where the shape's own origin sits relative to the collider's centre (m): height fields are
    /// centred on their bounding box, not on their corner.
    Vector3 offset;
    /// Volume used to share a body's mass among its colliders (m³); 0 for shapes that cannot move.
    float volume = 0.0f;
    /// Principal moments of inertia of the shape per kilogram about its own origin (m²).
    Vector3 inertiaPerKg;
};

}  // namespace ks::physics

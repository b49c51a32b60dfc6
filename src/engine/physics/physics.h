#pragma once
// Queries on the current world's physics, as game code reads them.

#include "engine/core/layers.h"
#include "engine/core/mathf.h"
#include "engine/core/vector3.h"
#include "engine/physics/raycast_hit.h"

namespace ks {
class Rigidbody;
}

namespace ks::Physics {

/// Every layer but "Ignore Raycast".
inline constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);
inline constexpr int AllLayers = ~0;

/// The nearest non-trigger collider along the ray (direction need not be normalised) within
/// maxDistance (m) on the layers of layerMask, passing through the colliders of `ignore` (a vehicle's
/// own body, whose sensors start inside it).
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
             int layerMask = DefaultRaycastLayers, const Rigidbody* ignore = nullptr);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
             int layerMask = DefaultRaycastLayers);

Vector3 gravity();
void SetGravity(Vector3 g);

}  // namespace ks::Physics

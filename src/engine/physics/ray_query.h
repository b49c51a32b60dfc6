#pragma once
// The closest-hit ray query shared by Physics::Raycast and the wheels: skips triggers, bodies that do
// not detect collisions, an optional own body and colliders on layers outside the mask; rays only hit
// the front of mesh and height-field triangles.

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace ks {
class Collider;
class Rigidbody;
}  // namespace ks

namespace ks::physics {

class ClosestRay;

/// Runs the ray through the world. Boxes, alone or in a body's compound, are hit exactly (a slab test
/// in the box's frame): Bullet's iterative convex cast drifts by centimetres far from a large box's
/// centre, which is where a long ground box holds a vehicle. Other shapes go to Bullet. A ray that
/// starts inside a box does not hit it.
void CastRay(const btCollisionWorld& world, ClosestRay& ray);

/// A layer mask that lets every layer through.
inline constexpr int AllLayersMask = ~0;

class ClosestRay final : public btCollisionWorld::RayResultCallback {
public:
    ClosestRay(const btVector3& from, const btVector3& to, int layerMask, const Rigidbody* ignore);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    btVector3 from;
    btVector3 to;
    btVector3 hitPoint;
    btVector3 hitNormal;
    Collider* collider = nullptr;

private:
    int layerMask_;
    const Rigidbody* ignore_;
};

}  // namespace ks::physics

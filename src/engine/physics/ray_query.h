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

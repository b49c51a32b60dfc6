#include "engine/physics/ray_query.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_tag.h"
#include "engine/physics/rigidbody.h"

namespace ks::physics {

namespace {
const PhysicsTag* TagOf(const btCollisionObject* o) {
    return static_cast<const PhysicsTag*>(o->getUserPointer());
}
}  // namespace

ClosestRay::ClosestRay(const btVector3& from_, const btVector3& to_, int layerMask, const Rigidbody* ignore)
    : from(from_), to(to_), layerMask_(layerMask), ignore_(ignore) {
    m_flags =
        btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool ClosestRay::needsCollision(btBroadphaseProxy* proxy) const {
    const PhysicsTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!tag) return false;
    if (tag->collider && tag->collider->isTrigger()) return false;
    if (tag->body && (tag->body == ignore_ || !tag->body->detectCollisions())) return false;
    return true;
}

btScalar ClosestRay::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const PhysicsTag* tag = TagOf(result.m_collisionObject);
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = tag ? ColliderOfTag(*tag, child) : nullptr;
    if (!c || c->isTrigger()) return m_closestHitFraction;
    const int layer = c->gameObject().layer();
    if (layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask_) >> layer) & 1u) == 0)
        return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    hitNormal = normalInWorldSpace
                    ? result.m_hitNormalLocal
                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hitPoint = from.lerp(to, result.m_hitFraction);
    collider = c;
    return result.m_hitFraction;
}

}  // namespace ks::physics

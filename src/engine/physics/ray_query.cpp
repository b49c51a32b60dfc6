/*
 * Finds the nearest collider that a segment meets, refusing unwanted ones during the search so
 * that they cannot hide what lies behind them. CastRay lets the broad phase name candidate
 * objects; each one passes the object filter in ClosestRay and is then tested shape by shape.
 * Boxes get an exact test here, other shapes go to Bullet, and both kinds of hit end in
 * ClosestRay::addSingleResult, which checks the layer and records the result. The shared state is
 * m_closestHitFraction, the part of the segment still worth searching, which shrinks with each
 * accepted hit. Use a new ClosestRay for each cast, because it keeps its last hit.
 */
#include "engine/physics/ray_query.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_tag.h"
#include "engine/physics/rigidbody.h"

namespace ks::physics {

namespace {
// Null for an object that carries no tag; both callers check for that.
const PhysicsTag* TagOf(const btCollisionObject* o) {
    return static_cast<const PhysicsTag*>(o->getUserPointer());
}
}  // namespace

ClosestRay::ClosestRay(const btVector3& from_, const btVector3& to_, int layerMask, const Rigidbody* ignore)
    : from(from_), to(to_), layerMask_(layerMask), ignore_(ignore) {
    // Triangles struck from behind are dropped and convex shapes are cast with GJK. ChildRay
    // copies these flags, so a compound's children follow the same rules.
    m_flags =
        btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

// Refuses whole objects before their shapes are tested. The layer is left to addSingleResult,
// because the colliders in one compound can be on different layers.
bool ClosestRay::needsCollision(btBroadphaseProxy* proxy) const {
    const PhysicsTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!tag) return false;
    if (tag->collider && tag->collider->isTrigger()) return false;
    if (tag->body && (tag->body == ignore_ || !tag->body->detectCollisions())) return false;
    return true;
}

btScalar ClosestRay::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const PhysicsTag* tag = TagOf(result.m_collisionObject);
    // For a compound this field carries the child index, put there by TestBox or ChildRay. A lone
    // mesh may put a triangle number here, which does no harm: ColliderOfTag returns the tag's own
    // collider before it looks at the index.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = tag ? ColliderOfTag(*tag, child) : nullptr;
    // Returning the old fraction refuses the hit and leaves the search range as it was, so a
    // collider farther away can still be found.
    if (!c || c->isTrigger()) return m_closestHitFraction;
    const int layer = c->gameObject().layer();
    // Mask 5 (binary 101) passes layers 0 and 2 and stops layer 1. A layer outside 0 to 31 has no
    // bit and passes, and the range check also keeps the shift valid.
    if (layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask_) >> layer) & 1u) == 0)
        return m_closestHitFraction;
    // Takes the hit without comparing distances: TestBox compares before it calls, and Bullet's
    // casts report hits nearer than the current fraction.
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

namespace ks::physics {

namespace {

/// Where a segment from p to p + d (box frame) enters a box of these half extents: the fraction and
/// the outward normal of the face, or false when it misses or starts inside.
bool SegmentEntersBox(const btVector3& p, const btVector3& d, const btVector3& half, btScalar& fraction,
                      btVector3& normal) {
    // The segment is inside the box while it is between all three pairs of faces: from the latest
    // entry to the earliest exit. From (-5, 0, 0) along (10, 0, 0) into half extents of 1, x gives
    // 0.4 to 0.6 and the other axes set no limit, so the hit is at 0.4 with normal (-1, 0, 0).
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up. The segment either misses
        // outright or is unlimited on this axis.
        if (btFabs(d[i]) < SIMD_EPSILON) {
            if (p[i] < -half[i] || p[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - p[i]) / d[i];
        btScalar t1 = (half[i] - p[i]) / d[i];
        // Entering through the face the segment comes from.
        const btScalar sign = d[i] > 0 ? -1 : 1;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
    }
    // No axis is set when the segment has no length. A negative entry means the start is inside or
    // past the box, and one above 1 means the box lies beyond the end.
    if (enterAxis < 0 || enter > exit || enter < 0 || enter > 1) return false;
    fraction = enter;
    normal = btVector3(0, 0, 0);
    normal[enterAxis] = enterSign;
    return true;
}

/// Reports an exact box hit to the ray as Bullet would (the child index for a compound's child).
void TestBox(ClosestRay& ray, const btCollisionObject* object, const btBoxShape& box, const btTransform& pose,
             int child) {
    // The pose has no scale, so a fraction found in the box's frame is also valid along the world
    // segment.
    const btTransform inverse = pose.inverse();
    const btVector3 p = inverse * ray.from;
    const btVector3 d = inverse * ray.to - p;
    btScalar fraction = 0;
    btVector3 normal;
    if (!SegmentEntersBox(p, d, box.getHalfExtentsWithMargin(), fraction, normal)) return;
    // An earlier candidate was nearer. This check is needed because addSingleResult would
    // overwrite that hit.
    if (fraction > ray.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalRayResult result(object, child >= 0 ? &info : nullptr, pose.getBasis() * normal,
                                            fraction);
    // The normal was turned by the box's own pose, which for a child differs from the object's, so
    // it is passed as a world normal.
    ray.addSingleResult(result, true);
}

/// Passes a child's Bullet hits on with the child's index, as Bullet's own compound test does.
class ChildRay final : public btCollisionWorld::RayResultCallback {
public:
    ChildRay(ClosestRay& parent, const btCollisionObject* object, int child)
        : parent_(parent), object_(object), child_(child) {
        // Starting from the parent's fraction lets Bullet skip hits behind one already found on
        // another child or object.
        m_closestHitFraction = parent.m_closestHitFraction;
        m_flags = parent.m_flags;
    }
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Replaces Bullet's own shape info, such as a mesh triangle number, with the child index
        // that ColliderOfTag needs.
        btCollisionWorld::LocalShapeInfo info{-1, child_};
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : object_->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        btCollisionWorld::LocalRayResult mine(object_, &info, normal, result.m_hitFraction);
        // The parent may refuse the hit; taking back its fraction keeps both search ranges equal
        // in either case.
        m_closestHitFraction = parent_.addSingleResult(mine, true);
        return m_closestHitFraction;
    }

private:
    ClosestRay& parent_;
    const btCollisionObject* object_;
    int child_;
};

void TestObject(ClosestRay& ray, btCollisionObject* object) {
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    const btTransform from(btMatrix3x3::getIdentity(), ray.from), to(btMatrix3x3::getIdentity(), ray.to);
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        TestBox(ray, object, *static_cast<const btBoxShape*>(shape), pose, -1);
        return;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        btCollisionWorld::rayTestSingle(from, to, object, shape, pose, ray);
        return;
    }
    const auto& compound = *static_cast<const btCompoundShape*>(shape);
    // ColliderOfTag looks child i up as shapes_[i], so the compound's children must keep the order
    // of that list.
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* childShape = compound.getChildShape(i);
        const btTransform childPose = pose * compound.getChildTransform(i);
        if (childShape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            TestBox(ray, object, *static_cast<const btBoxShape*>(childShape), childPose, i);
        } else {
            ChildRay childRay(ray, object, i);
            btCollisionWorld::rayTestSingle(from, to, object, childShape, childPose, childRay);
        }
    }
}

/// The broad phase's candidates along the ray, each tested as above.
class Candidates final : public btBroadphaseRayCallback {
public:
    explicit Candidates(ClosestRay& ray) : ray_(ray) {
        btVector3 dir = ray.to - ray.from;
        m_lambda_max = dir.length();
        // A ray of zero length keeps a zero direction instead of dividing by zero.
        if (m_lambda_max > 0) dir /= m_lambda_max;
        for (int i = 0; i < 3; ++i) {
            // The broad phase multiplies by these inverses in its own box test; a large number
            // stands in for 1/0.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the start, so later candidates are not tested.
        if (ray_.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (ray_.needsCollision(object->getBroadphaseHandle())) TestObject(ray_, object);
        return true;
    }

private:
    ClosestRay& ray_;
};

}  // namespace

// The result is left in the ray; its collider stays null when nothing was hit.
void CastRay(const btCollisionWorld& world, ClosestRay& ray) {
    Candidates candidates(ray);
    // Bullet's own const rayTest walks the same broad phase.
    const_cast<btBroadphaseInterface*>(world.getBroadphase())->rayTest(ray.from, ray.to, candidates);
}

}  // namespace ks::physics

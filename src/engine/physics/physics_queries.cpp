// Ray casts, gravity and debug drawing: what the game asks of the physics world.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <LinearMath/btIDebugDraw.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_debug_draw.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_query.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace ks {

namespace {

// Stands in for an infinite distance and caps longer finite ones.
constexpr float kLongestRay = 10000.0f;  // m: Bullet's ray test needs an end point

/// Bullet's debug lines, passed on to the game's sink.
class DebugDrawAdapter final : public btIDebugDraw {
public:
    explicit DebugDrawAdapter(PhysicsDebugDraw& sink) : sink_(sink) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        sink_.DrawLine(physics::ToKs(from), physics::ToKs(to), Color(color.x(), color.y(), color.z(), 1.0f));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    // Held by reference, so the sink has to outlive the adapter; DrawDebug keeps the adapter on
    // its own stack for one call.
    PhysicsDebugDraw& sink_;
    // Bullet asks for this mode to decide what to draw; wireframe alone gives shape outlines.
    int mode_ = DBG_DrawWireframe;
};

}  // namespace

// Writes hit on success; on a miss or a rejected ray the caller's hit keeps its old contents.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, const Rigidbody* ignore) {
    // Brings pending component changes into Bullet first, so a collider added earlier in the same
    // frame can already be struck.
    Flush();
    const float length = direction.magnitude();
    // The negated comparisons also turn away NaN, which a plain "<= 0" test would let through.
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return false;
    // An infinite maxDistance gives 10000 m, 25000 gives 10000, and 50 stays 50.
    const float reach = std::isfinite(maxDistance) ? Mathf::Min(maxDistance, kLongestRay) : kLongestRay;
    const Vector3 end = origin + direction / length * reach;
    physics::ClosestRay ray(physics::ToBt(origin), physics::ToBt(end), layerMask, ignore);
    physics::CastRay(*dynamics_, ray);
    if (!ray.hasHit() || !ray.collider) return false;
    hit = RaycastHit{};
    hit.point = physics::ToKs(ray.hitPoint);
    hit.normal = physics::ToKs(ray.hitNormal.normalized());
    // The fraction runs from 0 at the origin to 1 at the end point, so 0.2 of a 50 m reach is 10
    // m.
    hit.distance = ray.m_closestHitFraction * reach;
    hit.collider = ray.collider;
    hit.rigidbody = ray.collider->attachedRigidbody();
    if (Rigidbody* rb = hit.rigidbody.get()) {
        // A hit on a compound body reports the body's transform, not that of the child carrying
        // the collider; hit.collider still names the child.
        hit.transform = &rb->transform();
    } else {
        hit.transform = &ray.collider->transform();
    }
    return true;
}

void PhysicsWorld::DrawDebug(PhysicsDebugDraw& draw) {
    Flush();
    DebugDrawAdapter adapter(draw);
    dynamics_->setDebugDrawer(&adapter);
    dynamics_->debugDrawWorld();
    // The adapter dies with this call, so Bullet must not keep its address.
    dynamics_->setDebugDrawer(nullptr);
    for (const WheelCollider* w : wheels_) {
        if (!w->body_) continue;
        draw.DrawLine(w->rayFrom_, w->rayTo_,
                      w->grounded_ ? Color(0.2f, 1.0f, 0.2f, 1.0f) : Color(1.0f, 0.3f, 0.2f, 1.0f));
    }
}

namespace Physics {

namespace {
// Null when no world is current: the free functions below then report no hit, return default
// gravity or drop the new value.
PhysicsWorld* Current() {
    World* world = World::currentOrNull();
    return world ? &world->System<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
             const Rigidbody* ignore) {
    PhysicsWorld* physics = Current();
    return physics && physics->Raycast(origin, direction, hit, maxDistance, layerMask, ignore);
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

Vector3 gravity() {
    PhysicsWorld* physics = Current();
    return physics ? physics->gravity() : Vector3{0.0f, -9.81f, 0.0f};
}

void SetGravity(Vector3 g) {
    if (PhysicsWorld* physics = Current()) physics->SetGravity(g);
}

}  // namespace Physics

}  // namespace ks

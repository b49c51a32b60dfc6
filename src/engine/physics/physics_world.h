#pragma once
// The physics world: a Bullet dynamics world stepped once per physics tick by exactly the fixed step,
// gravity -9.81 m/s² along y. An engine system: components find it with
// World::current().System<PhysicsWorld>().
//
// One physics tick (OnFixedStep, after every FixedUpdate):
//   pending bodies and colliders enter -> poses the game wrote into transforms move bodies and
//   colliders -> drag -> wheel colliders push on their bodies -> one Bullet step -> poses written to
//   transforms -> trigger exits and entries, then collision entries, to the behaviours of both objects.
// Before Update (OnBeforeUpdate) interpolating bodies show a pose blended between the last two steps;
// at the start of the next frame (OnBeginFrame) they get their stepped pose back for FixedUpdate.
//
// Fresh worlds fed the same input give bit-identical results: everything is kept in creation order and
// Bullet's solver runs in its fixed order.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/vector3.h"
#include "engine/physics/pose.h"
#include "engine/physics/raycast_hit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace ks {

class Collider;
class ContactTracker;
class Joint;
class PhysicsDebugDraw;
class Rigidbody;
class WheelCollider;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Gravity (m/s²); bodies with useGravity off ignore it.
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);

    /// The nearest collider along the ray within maxDistance (m; cut at 10 km) on a layer in layerMask.
    /// Triggers, bodies that do not detect collisions and the body `ignore` are never hit.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 const Rigidbody* ignore = nullptr);

    /// Draws collider outlines and wheel rays into the sink now.
    void DrawDebug(PhysicsDebugDraw& draw);

    /// Physics ticks stepped so far.
    long long stepCount() const { return stepCount_; }

    // ---- EngineSystem
    void OnBeginFrame(World& world, float unscaledDeltaTime) override;
    void OnFixedStep(World& world, float fixedDeltaTime) override;
    void OnBeforeUpdate(World& world) override;

    // ---- Engine bookkeeping: components enter and leave here.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// A collider's shape or trigger flag changed.
    void ColliderChanged(Collider& collider);
    /// A body's kind (dynamic or kinematic) or collision detection changed.
    void BodyFilterChanged(Rigidbody& body);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void JointChanged(Joint& joint);
    /// Rebuilds a body's compound shape and mass properties from its colliders now.
    void RebuildCompound(Rigidbody& body);
    /// Brings Bullet up to date with components that entered or changed since the last tick.
    void Flush();
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    uint64_t NextSerial() { return ++serial_; }

private:
    void ResolveMembership();
    void AttachCollider(Collider& c, Rigidbody* body);
    void DetachCollider(Collider& c);
    void BuildBody(Rigidbody& body);
    void DestroyBody(Rigidbody& body);
    void AddBodyToDynamics(Rigidbody& body);
    void RemoveBodyFromDynamics(Rigidbody& body);
    void BuildJoint(Joint& joint);
    void DestroyJoint(Joint& joint);
    void PlaceOwnObject(Collider& c);
    void SyncFromTransforms();
    /// Picks up colliders the game moved relative to their body.
    void SyncChildren(Rigidbody& body);
    /// Triggers that follow a body take its pose.
    void PlaceFollowers(Rigidbody& body);
    /// One pass writing body poses to transforms, parents first; pose(body) or nothing to skip.
    template <class PoseOf>
    void WritePass(PoseOf&& poseOf);
    void ApplyDrag(float dt);
    void WritePoses();
    void WriteBodyPose(Rigidbody& body, const physics::Pose& pose);
    void SortBodiesByDepth();
    void WakeBodiesNear(const btCollisionObject& object);

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<ContactTracker> contacts_;

    // Registered components, in registration order.
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Joint*> joints_;
    bool dirty_ = false;
    bool membershipChanged_ = false;
    bool depthOrderStale_ = false;
    uint64_t serial_ = 0;
    /// Scratch of the pose passes: which bodies the game placed since physics wrote them.
    std::vector<char> placedByGame_;
    long long stepCount_ = 0;
};

}  // namespace ks

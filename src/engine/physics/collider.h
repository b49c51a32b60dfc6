#pragma once
// The base of every collider: a shape on a game object that takes part in physics.
//
// A collider belongs to the nearest enabled rigid body on its object or its parents and then moves
// with it (several colliders make one compound body); without one it is static. Static colliders
// and colliders of kinematic bodies follow their transform when the game moves it. Triggers do not
// collide: they report overlaps with bodies through OnTriggerEnter / OnTriggerExit, and rays pass
// through them.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/vector3.h"
#include "engine/physics/bounds.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_tag.h"
#include "engine/physics/pose.h"

class btCollisionObject;

namespace ks {

class PhysicsWorld;
class Rigidbody;

namespace physics {
struct ColliderShape;
}

class Collider : public Component {
public:
    ~Collider() override;

    /// Triggers report overlaps instead of colliding; rays never hit them.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Offset of the shape from the object's origin, in the object's local space (scaled with it).
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 localCenter);
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);
    /// The rigid body this collider moves with; empty for static colliders.
    Handle<Rigidbody> attachedRigidbody() const;
    /// World-space box around the shape; a point at the object's position while not in physics.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    /// Subclasses call this when a dimension changes: the shape is rebuilt before the next tick.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend Collider* physics::ColliderOfTag(const physics::PhysicsTag&, int);
    friend class Rigidbody;

    /// The Bullet shape at this scale, centred on the collider's origin. forMovingBody asks for a
    /// shape that can move (a convex hull for meshes).
    virtual physics::ColliderShape BuildShape(Vector3 lossyScale, bool forMovingBody) const = 0;
    /// The built shape's pose relative to the collider's object.
    physics::Pose shapePose() const;

    bool isTrigger_ = false;
    Vector3 center_;
    PhysicsMaterial material_;

    // Physics-side state, owned while the collider is registered with a physics world.
    PhysicsWorld* physics_ = nullptr;
    physics::PhysicsTag tag_;
    std::unique_ptr<physics::ColliderShape> shape_;
    /// Own object for static colliders and triggers; empty while part of a body's compound.
    std::unique_ptr<btCollisionObject> object_;
    /// The body whose compound holds the shape, or which a trigger follows.
    Rigidbody* body_ = nullptr;
    /// Pose of the collider's object relative to the body's object (m); identity for static ones.
    physics::Pose localPose_;
    Vector3 builtScale_{1, 1, 1};
    uint32_t syncedVersion_ = 0;
    bool needsPlacement_ = true;
};

}  // namespace ks

#pragma once
// The base of the joints: ties the rigid body on this object to another body (or to the world).
// The joint's rest pose is the bodies' relative pose when the joint enters physics; limits are
// measured from there. The two bodies stop colliding with each other unless enableCollision is set.

#include <memory>
#include <utility>

#include <LinearMath/btTransform.h>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector3.h"
#include "engine/physics/pose.h"

class btRigidBody;
class btTypedConstraint;

namespace ks {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    ~Joint() override;

    /// The other body; empty ties this body to a fixed point in the world.
    Handle<Rigidbody> connectedBody() const { return connectedBody_; }
    void SetConnectedBody(Handle<Rigidbody> body);
    /// Pivot in this object's local space (m).
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 localPoint);
    /// Main axis in this object's local space: the hinge axis, or a character joint's twist axis.
    Vector3 axis() const { return axis_; }
    void SetAxis(Vector3 localAxis);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint();
    /// Rebuilds the constraint before the next tick (a setting changed).
    void SettingsChanged();
    /// A frame in this object's local space at the (scaled) anchor: x along x, z along zHint made
    /// perpendicular to x, y completing them.
    physics::Pose FrameAtAnchor(Vector3 x, Vector3 zHint) const;
    /// That frame expressed in each body's centre-of-mass frame (the other's from the current poses,
    /// which makes them the rest pose); with no other body, the second is the world frame.
    std::pair<btTransform, btTransform> BodyFrames(const physics::Pose& frameInObject, const Rigidbody& own,
                                                   const Rigidbody* other) const;
    /// The Bullet body behind a rigid body that is in physics; the world's fixed body for none.
    static btRigidBody& BulletBodyOf(const Rigidbody* body);
    /// The built constraint, or nullptr while the joint is not in physics.
    btTypedConstraint* constraint() const { return constraint_.get(); }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    /// Builds the Bullet constraint; frames are in each body's centre-of-mass frame.
    virtual std::unique_ptr<btTypedConstraint> Build(Rigidbody& own, Rigidbody* other) const = 0;
    /// Re-expresses the frames after a body's centre of mass moved by delta (m, object axes).
    void ShiftFrames(const Rigidbody& body, Vector3 delta);

    Handle<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_{1, 0, 0};
    bool enableCollision_ = false;

    PhysicsWorld* physics_ = nullptr;
    Rigidbody* own_ = nullptr;
    Rigidbody* other_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
};

}  // namespace ks

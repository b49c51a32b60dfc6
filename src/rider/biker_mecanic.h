#pragma once
// The rider on the bike: the component on the rider's object that turns the hub's steering, throttle
// and weight shifts into the animator's "lean" and "moveAlong", copies the sway of an auxiliary joint
// onto the body, picks where he looks, fades the foot-down and reversing layers by the bike's speed,
// pins his hands to the grips in the IK pass, and on a crash swaps him for a ragdoll in his pose of
// the moment, bringing him back when the bike restarts.
//
// One implementation serves both bike set-ups; MyBikerMecanic and MyBikerMecanic1
// (my_biker_mecanic.h) only pick the hub, the bike name and the bike class whose values they read.

#include <string_view>

#include "bike/bike_component.h"
#include "bike/bike_variant.h"
#include "bike/control_hub.h"
#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "rider/rider_posture.h"

namespace ks {
class Animator;
class Rigidbody;
}  // namespace ks

namespace kickstand {

/// What tells the two riders apart.
struct RiderVariant {
    std::string_view typeName;
    /// The scene object carrying this set-up's control hub.
    std::string_view hubObject;
    /// Only a bike of this name throws its rider off as a ragdoll.
    std::string_view bikeName;
    /// The published values of this set-up's bike class.
    const PublishedBikeValues* published;
};

class BikerMecanic : public ks::Behaviour {
public:
    std::string_view typeName() const override { return variant_.typeName; }

    // ---- Scene set-up (public fields, as a scene builder fills them)
    /// Position and rotation weight of each hand goal (0 or 1 in practice).
    int IK_rightWeight = 1;
    int IK_leftWeight = 1;
    /// Default look-at target.
    ks::Handle<ks::Transform> camPoint;
    /// A point the rider looks at while within distanceToPoi (m) of it.
    ks::Handle<ks::Transform> poi01;
    float distanceToPoi = 0.0f;
    /// Grips on the handlebar; an empty one leaves that hand to the animation.
    ks::Handle<ks::Transform> IK_rightHandTarget;
    ks::Handle<ks::Transform> IK_leftHandTarget;
    /// The ragdoll template; its copies are named "char_ragDoll(Clone)".
    ks::Prefab ragDoll;
    /// The swaying joint whose local rotation the rider takes each frame; unset, the frame tick does
    /// nothing.
    ks::Handle<ks::Transform> fakeCharPhysJoint;
    /// The bike the rider sits on (rigid body and bike component).
    ks::Handle<ks::GameObject> bikeRideOn;

    // ---- Working state
    ks::Handle<ks::Animator> myAnimator;
    /// Sideways lean, sent as "lean".
    float bikerLeanAngle = 0.0f;
    /// Fore/aft shift, sent as "moveAlong".
    float bikerMoveAlong = 0.0f;
    /// Pace of the reversing push, 0…1.
    float reverseSpeed = 0.0f;
    ks::Handle<ks::Transform> lookPoint;
    /// A ragdoll copy is out.
    bool ragdollLaunched = false;
    ks::Handle<BikeComponent> bikeStatusCrashed;
    ks::Handle<ks::GameObject> ctrlHub;
    ks::Handle<controlHub> outsideControls;

    /// The copy this rider threw off, while it is out.
    const ks::Handle<ks::GameObject>& RagdollCopy() const { return ragdollCopy_; }
    const RiderVariant& Variant() const { return variant_; }

    // ---- Hooks and operations
    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;
    /// Lean and shift relax towards neutral where there is no input.
    void bikerComeback();
    /// Hides the animated body and puts a ragdoll copy in its place, in its pose and with the bike's
    /// velocity.
    void createRagDoll();

protected:
    explicit BikerMecanic(const RiderVariant& variant) : variant_(variant) {}

private:
    void CopyJointSway();
    RiderInputs Inputs() const;
    void SendPosture();
    void RemoveRagdoll();
    void ChooseLookPoint();
    void UpdateSpeedLayers();
    ks::Transform* Hips() const;

    const RiderVariant& variant_;
    ks::Handle<ks::Rigidbody> bikeBody_;
    ks::Handle<ks::GameObject> ragdollCopy_;
    int leanParameter_ = -1;
    int moveAlongParameter_ = -1;
    int reverseSpeedParameter_ = -1;
    bool ready_ = false;
    // The rotations the last sway copy started from and ended with: the same again copies nothing.
    ks::Quaternion copiedSway_{0.0f, 0.0f, 0.0f, 0.0f};
    ks::Quaternion copiedRider_{0.0f, 0.0f, 0.0f, 0.0f};
    bool warnedNoPoi_ = false;
    bool warnedNoTemplate_ = false;
};

}  // namespace kickstand

/*
 * Poses a rider on his bike from the control hub's values and swaps him for a ragdoll in a crash.
 * Start looks up the hub, the animator and the bike's components and sets ready_, without which
 * Update does nothing. Each Update copies the joint's sway, turns the inputs into lean and
 * move-along for the animator, removes or launches the ragdoll, picks the look point and steps the
 * speed layers. OnAnimatorIK then uses that look point and pins the hands to their targets.
 */
#include "rider/biker_mecanic.h"

#include <array>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "rider/ragdoll_bones.h"
#include "rider/speed_layers.h"

namespace kickstand {

void BikerMecanic::Start() {
    outsideControls = FindControlHub(variant_.hubObject);
    ctrlHub = ks::GameObject::Find(variant_.hubObject);
    myAnimator = GetComponent<ks::Animator>();
    lookPoint = camPoint;
    if (bikeRideOn) {
        bikeStatusCrashed = bikeRideOn->GetComponent<BikeComponent>();
        bikeBody_ = bikeRideOn->GetComponent<ks::Rigidbody>();
    }

    const std::string who = std::string(variant_.typeName) + " on \"" + name() + "\"";
    if (!outsideControls)
        ks::Log::Error(who + ": no control hub on a scene object named \"" + std::string(variant_.hubObject) +
                       "\"; the rider stays still");
    if (!myAnimator) ks::Log::Error(who + ": no Animator on the rider's object; the rider stays still");
    if (!bikeRideOn || !bikeStatusCrashed || !bikeBody_)
        ks::Log::Error(who +
                       ": bikeRideOn must be set to a bike with a rigid body and a bike component; "
                       "the rider stays still");
    // Update and its helpers use these four without testing them again, so all must be there.
    ready_ = outsideControls && myAnimator && bikeStatusCrashed && bikeBody_;
    if (!myAnimator) return;

    myAnimator->SetLayerWeight(kReverseLayer, 0.0f);
    // -1 marks a parameter as absent, also when the animator has no controller.
    leanParameter_ = myAnimator->controller() ? myAnimator->controller()->FindParameter("lean") : -1;
    moveAlongParameter_ =
        myAnimator->controller() ? myAnimator->controller()->FindParameter("moveAlong") : -1;
    reverseSpeedParameter_ =
        myAnimator->controller() ? myAnimator->controller()->FindParameter("reverseSpeed") : -1;
    if (leanParameter_ < 0 || moveAlongParameter_ < 0 || reverseSpeedParameter_ < 0)
        ks::Log::Warning(who +
                         ": the animator lacks one of the parameters \"lean\", \"moveAlong\", "
                         "\"reverseSpeed\"; the rider's pose ignores it");
}

void BikerMecanic::Update() {
    if (!fakeCharPhysJoint || !ready_) return;
    const float dt = ks::Time::deltaTime();

    CopyJointSway();

    RiderPosture posture{bikerLeanAngle, bikerMoveAlong};
    const RiderInputs in = Inputs();
    FollowInputs(posture, in, dt);
    bikerLeanAngle = posture.lean;
    bikerMoveAlong = posture.moveAlong;
    SendPosture();

    // Comes before the crash test below, so a restart clears ragdollLaunched first and a crash in
    // the same frame can launch a new ragdoll.
    if (outsideControls->restartBike) RemoveRagdoll();

    // Starts from the lean and move-along stored above and sends the result again, so these are
    // the posture values the animator keeps for this frame.
    bikerComeback();

    // ragdollLaunched keeps a bike that stays crashed from throwing off another ragdoll every
    // frame.
    if (bikeRideOn->name() == variant_.bikeName && bikeStatusCrashed->crashed && !ragdollLaunched)
        createRagDoll();

    ChooseLookPoint();
    UpdateSpeedLayers();
}

void BikerMecanic::CopyJointSway() {
    // One axis at a time, each reading the rider's angles afresh, as the sway has always been copied.
    ks::Transform& own = transform();
    // A bike at rest sways no more: rewriting the same rotation would only mark the rider as moved.
    const ks::Quaternion swayNow = fakeCharPhysJoint->localRotation();
    // Both must match: the joint has not turned since the last copy, and nothing else has turned
    // the rider. If only the rider was turned, the sway is copied onto him again.
    if (swayNow == copiedSway_ && own.localRotation() == copiedRider_) return;
    copiedSway_ = swayNow;
    const ks::Vector3 sway = fakeCharPhysJoint->localEulerAngles();
    ks::Vector3 e = own.localEulerAngles();
    own.SetLocalEulerAngles({sway.x, e.y, e.z});
    e = own.localEulerAngles();
    own.SetLocalEulerAngles({e.x, sway.y, e.z});
    e = own.localEulerAngles();
    own.SetLocalEulerAngles({e.x, e.y, sway.z});
    // Read back from the transform, so the next comparison is with the rotation it really holds.
    copiedRider_ = own.localRotation();
}

RiderInputs BikerMecanic::Inputs() const {
    const controlHub& hub = *outsideControls;
    return {hub.Horizontal, hub.Vertical, hub.HorizontalMassShift, hub.VerticalMassShift};
}

void BikerMecanic::SendPosture() {
    myAnimator->SetFloat(leanParameter_, bikerLeanAngle);
    myAnimator->SetFloat(moveAlongParameter_, bikerMoveAlong);
}

void BikerMecanic::bikerComeback() {
    if (!ready_) return;
    RiderPosture posture{bikerLeanAngle, bikerMoveAlong};
    ComeBack(posture, Inputs(), ks::Time::deltaTime());
    bikerLeanAngle = posture.lean;
    bikerMoveAlong = posture.moveAlong;
    SendPosture();
}

ks::Transform* BikerMecanic::Hips() const {
    // Null when the rider has no such bone, which both callers test. The first name in
    // kRagdollBones decides what is hidden while the ragdoll is out.
    return transform().Find(kRagdollBones[0]);
}

void BikerMecanic::createRagDoll() {
    if (ragdollLaunched) return;
    if (!ragDoll.valid()) {
        // ragdollLaunched stays false on this path, so Update calls again every frame while the
        // bike is crashed; the flag keeps the warning to one.
        if (!warnedNoTemplate_)
            ks::Log::Warning(std::string(variant_.typeName) + " on \"" + name() +
                             "\": no ragdoll template is set; the rider stays on the crashed bike");
        warnedNoTemplate_ = true;
        return;
    }

    std::array<ks::Quaternion, kRagdollBones.size()> pose{};
    // Marks the bones the rider really has, so that one he lacks leaves the copy's bone in the
    // template's pose instead of giving it a default rotation.
    std::array<bool, kRagdollBones.size()> found{};
    for (std::size_t i = 0; i < kRagdollBones.size(); ++i)
        if (ks::Transform* bone = transform().Find(kRagdollBones[i])) {
            pose[i] = bone->localRotation();
            found[i] = true;
        }
    const ks::Vector3 position = transform().position();
    const ks::Quaternion rotation = transform().rotation();

    // Hides the seated rider while the ragdoll stands in for him; RemoveRagdoll shows him again.
    if (ks::Transform* hips = Hips()) hips->gameObject().SetActive(false);
    ks::World& w = world();
    ragdollCopy_ = w.Instantiate(ragDoll, position, rotation);
    // Set before the copy is checked, so a failed Instantiate is not tried again each frame;
    // RemoveRagdoll clears it.
    ragdollLaunched = true;
    if (!ragdollCopy_) return;

    // The joints take the template's pose as their rest before the rider's pose goes on, so their
    // limits stay those of a body, not of this crash.
    if (ks::PhysicsWorld* physics = w.FindSystem<ks::PhysicsWorld>()) physics->Flush();
    ks::Transform& copy = ragdollCopy_->transform();
    for (std::size_t i = 0; i < kRagdollBones.size(); ++i)
        if (ks::Transform* bone = copy.Find(kRagdollBones[i]); bone && found[i])
            bone->SetLocalRotation(pose[i]);

    // He leaves the bike as fast as it was going.
    const ks::Vector3 spin = bikeBody_->angularVelocity();
    for (ks::Rigidbody* body : ragdollCopy_->GetComponentsInChildren<ks::Rigidbody>()) {
        // The velocity is taken at each body's own place, so the bike's spin counts as well: at 2
        // rad/s, a part 1 m from the axis gets 2 m/s on top of the bike's own motion.
        body->SetVelocity(bikeBody_->GetPointVelocity(body->transform().position()));
        body->SetAngularVelocity(spin);
    }
}

void BikerMecanic::RemoveRagdoll() {
    // Only the copy this rider threw off: the other set-up's copy carries the same name.
    if (ks::GameObject* copy = ragdollCopy_.get()) world().Destroy(*copy);
    ragdollCopy_.reset();
    // Also reached when restartBike is set and no ragdoll is out; the hips are then just set
    // active again.
    if (ks::Transform* hips = Hips()) hips->gameObject().SetActive(true);
    ragdollLaunched = false;
}

void BikerMecanic::ChooseLookPoint() {
    if (!poi01) {
        if (!warnedNoPoi_)
            ks::Log::Warning(std::string(variant_.typeName) + " on \"" + name() +
                             "\": poi01 is not set; the rider looks at camPoint");
        warnedNoPoi_ = true;
        lookPoint = camPoint;
        return;
    }
    const float distance = ks::Vector3::Distance(transform().position(), poi01->position());
    // The limit itself is outside: with distanceToPoi at 10, a rider 9.9 away looks at poi01 and
    // one exactly 10 away at camPoint.
    lookPoint = distance < distanceToPoi ? poi01 : camPoint;
}

void BikerMecanic::UpdateSpeedLayers() {
    ks::Animator& animator = *myAnimator;
    const ks::Vector3 attitude = bikeRideOn->transform().localEulerAngles();
    const SpeedLayerInput in{MeasuredKmh(bikeBody_->velocity().magnitude()), variant_.published->bikeSpeed,
                             variant_.published->isReverseOn, attitude.z, attitude.x};
    // The state is read back from the animator each frame and not kept here, so every step goes on
    // from the weights and speed now in force.
    SpeedLayerState state{animator.GetLayerWeight(kReverseLayer), animator.GetLayerWeight(kLowSpeedLayer),
                          animator.speed(), animator.GetFloat(reverseSpeedParameter_)};
    StepSpeedLayers(in, state, reverseSpeed);
    // Layers count from 0, so a count equal to kLowSpeedLayer means that layer is absent. Both
    // weights are then left alone, while the playback speed and the parameter are still written.
    if (animator.layerCount() > kLowSpeedLayer) {
        animator.SetLayerWeight(kReverseLayer, state.reverseLayerWeight);
        animator.SetLayerWeight(kLowSpeedLayer, state.lowSpeedLayerWeight);
    }
    animator.SetSpeed(state.playbackSpeed);
    animator.SetFloat(reverseSpeedParameter_, state.reverseSpeedParameter);
}

void BikerMecanic::OnAnimatorIK(int /*layer*/) {
    if (!myAnimator) return;
    ks::Animator& animator = *myAnimator;
    auto pin = [&](ks::AvatarIKGoal goal, const ks::Handle<ks::Transform>& target, int weight) {
        ks::Transform* t = target.get();
        // A hand without a target is skipped, and its goal and weights are not touched.
        if (!t) return;
        animator.SetIKPositionWeight(goal, static_cast<float>(weight));
        animator.SetIKRotationWeight(goal, static_cast<float>(weight));
        animator.SetIKPosition(goal, t->position());
        animator.SetIKRotation(goal, t->rotation());
    };
    pin(ks::AvatarIKGoal::RightHand, IK_rightHandTarget, IK_rightWeight);
    pin(ks::AvatarIKGoal::LeftHand, IK_leftHandTarget, IK_leftWeight);
    // Holds camPoint from Start until ChooseLookPoint first runs.
    if (ks::Transform* look = lookPoint.get()) {
        animator.SetLookAtPosition(look->position());
        animator.SetLookAtWeight(0.5f);
    }
}

}  // namespace kickstand

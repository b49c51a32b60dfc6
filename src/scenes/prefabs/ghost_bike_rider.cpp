/*
 * Drives an animator from a recorded run, with no physics behind it. Pose takes one tick, measures
 * speed against an earlier sample and sets the animator's floats, layer weights and playback
 * speed; OnAnimatorIK pins the hands to wherever the grips are at that moment. The blend state is
 * read back from the animator and from reverseSpeed_, so a call to Pose continues from what the
 * previous call left.
 */
#include "scenes/prefabs/ghost_bike_rider.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "rider/speed_layers.h"

namespace kickstand {

namespace {

// A stored angle channel (1/100 degree, 0…35999) in degrees 0…360, as localEulerAngles reads it.
float Degrees(const PoseSample& pose, int channel) {
    return static_cast<float>(pose.v[static_cast<std::size_t>(channel)]) / kPoseUnitsPerDegree;
}

// -180…180: a roll to the right (z turning negative) is a positive lean, as steering right leans him.
float SignedDegrees(float degrees) {
    // A stored 34250 is 342.5 degrees and becomes -17.5 here; Pose negates it and divides by 35,
    // giving a lean of 0.5.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

void GhostBikeRider::Pose(const RunRecord& run, std::size_t tick) {
    ks::Animator* a = animator.get();
    if (!a || !a->controller() || tick >= run.poses.size()) return;
    const PoseSample& now = run.poses[tick];
    // Early ticks use a shorter span: tick 3 is compared with tick 0 over three steps, tick 8 with
    // tick 3 over five. At tick 0 both samples are the same and elapsed is zero, which the speed
    // division checks for.
    const std::size_t first = tick > kGhostSpeedTicks ? tick - kGhostSpeedTicks : 0;
    const PoseSample& before = run.poses[first];
    const float elapsed = static_cast<float>(tick - first) * run.header.physicsStep;
    const TickInputs inputs = tick < run.inputs.size() ? run.inputs[tick] : TickInputs{};
    const float roll = Degrees(now, kRootAngles + 2);
    const float pitch = Degrees(now, kRootAngles);
    a->SetFloat("lean", std::clamp(-SignedDegrees(roll) / kGhostFullLeanDegrees, -1.0f, 1.0f));
    a->SetFloat("moveAlong", std::clamp(inputs.Vertical + inputs.VerticalMassShift, -1.0f, 1.0f));

    const float metresPerSecond = elapsed > 0.0f ? ks::Vector3::Distance(PositionAt(now, kRootPosition),
                                                                         PositionAt(before, kRootPosition)) /
                                                       elapsed
                                                 : 0.0f;
    const float kmh = MeasuredKmh(metresPerSecond);
    const SpeedLayerInput in{kmh, kmh, inputs.reverse, roll, pitch};
    SpeedLayerState state{a->GetLayerWeight(kReverseLayer), a->GetLayerWeight(kLowSpeedLayer), a->speed(),
                          a->GetFloat("reverseSpeed")};
    StepSpeedLayers(in, state, reverseSpeed_);
    if (a->layerCount() > kLowSpeedLayer) {
        a->SetLayerWeight(kReverseLayer, state.reverseLayerWeight);
        a->SetLayerWeight(kLowSpeedLayer, state.lowSpeedLayerWeight);
    }
    a->SetSpeed(state.playbackSpeed);
    a->SetFloat("reverseSpeed", state.reverseSpeedParameter);
}

void GhostBikeRider::OnAnimatorIK(int /*layer*/) {
    ks::Animator* a = animator.get();
    if (!a) return;
    const auto pin = [&](ks::AvatarIKGoal goal, const ks::Handle<ks::Transform>& grip) {
        // An unset grip leaves that hand's IK goal untouched.
        const ks::Transform* t = grip.get();
        if (!t) return;
        a->SetIKPositionWeight(goal, 1.0f);
        a->SetIKRotationWeight(goal, 1.0f);
        a->SetIKPosition(goal, t->position());
        a->SetIKRotation(goal, t->rotation());
    };
    pin(ks::AvatarIKGoal::RightHand, rightGrip);
    pin(ks::AvatarIKGoal::LeftHand, leftGrip);
}

}  // namespace kickstand

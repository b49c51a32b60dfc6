#pragma once
// The animator: plays an AnimatorController on the bones under its object. Each frame (Tick, run by
// the animation system after Update) it
//   1. advances the layers' time by the frame time × playback speed and weighs every layer's poses
//      by the float parameters;
//   2. blends the layers bottom-up by their weights (each layer only over the bones its poses set);
//   3. clears the IK goals and calls OnAnimatorIK(layer) on the behaviours of its own object, once
//      per layer that has the IK pass;
//   4. applies the hand and foot goals (two-bone IK) and the look-at, writing bone rotations.
// Goals set outside the IK hook are cleared before it, as they would be every frame.
//
// A frame in which nothing the pose depends on has changed (the poses' weights, the goals, the
// look-at, and every bone as it was left, which also tells whether the object moved) writes no
// bone: the pose already stands. The IK hook still runs, and sees the bones as the last frame left
// them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/avatar_ik.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace ks {

class Transform;

class Animator final : public Component {
public:
    std::string_view typeName() const override { return "Animator"; }

    /// Takes this controller (shared, never changed); parameters and layer weights start at its defaults,
    /// and the bones are found again.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // ---- Parameters: an unknown name is logged once and ignored; GetFloat then reads 0.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    /// By index (AnimatorController::FindParameter), for code that sets a parameter every frame.
    void SetFloat(int parameter, float value);
    float GetFloat(int parameter) const;

    // ---- Layers: weights are clamped to [0, 1]; the base layer (0) always counts fully.
    int layerCount() const { return static_cast<int>(layerWeights_.size()); }
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    /// Playback speed: multiplies the frame time that the layers' cycles advance by.
    float speed() const { return speed_; }
    void SetSpeed(float speed);

    // ---- IK goals, for OnAnimatorIK. Weights are clamped to [0, 1]; positions are world space.
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return goal_(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return goal_(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return goal_(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return goal_(goal).rotationWeight; }
    void SetIKHintPosition(AvatarIKHint hint, Vector3 position);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    void SetLookAtPosition(Vector3 position);
    void SetLookAtWeight(float weight);
    const LookAtGoal& lookAtGoal() const { return lookAt_; }

    /// The bone of that controller bone name under this object, or nullptr.
    Transform* GetBone(std::string_view name) const;
    /// Finds the bones under this object again and takes their present rotations as the rest pose.
    void Rebind();

    /// One frame of deltaTime scaled seconds (see the top of this file).
    void Tick(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    IKGoal& goal_(AvatarIKGoal g) { return goals_[static_cast<int>(g)]; }
    const IKGoal& goal_(AvatarIKGoal g) const { return goals_[static_cast<int>(g)]; }
    IKGoal& hint_(AvatarIKHint h);
    /// True the first time this (kind, subject) is warned about.
    bool FirstWarning(std::string_view kind, std::string_view subject) const;
    /// Advances the clock and weighs every layer's poses into frameWeights_.
    void WeighPoses(float deltaTime);
    /// Blends the weighed poses into result_ and writes it to the bones.
    void BlendPoses();
    void WriteBlendedPose();
    bool BonesAsLeft() const;
    void RememberBones();
    void CallIKHooks(const AnimatorController& controller);
    void SolveLimb(int goalIndex, const LimbChain& chain, const IKGoal& goal);
    void SolveLookAt();
    Transform* Bone(int index) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> parameters_;
    std::vector<float> layerWeights_;
    float speed_ = 1.0f;
    double time_ = 0.0;  // the layers' clock: scaled seconds × playback speed

    // Bound skeleton, one entry per controller bone.
    bool bound_ = false;
    std::vector<Handle<Transform>> bones_;
    std::vector<Quaternion> rest_;
    Vector3 headFacingLocal_ = Vector3::forward();

    // Scratch kept between frames so a frame allocates nothing.
    /// Per layer: its weight, then its weight for each pose; the last frame's beside it.
    std::vector<float> frameWeights_, lastFrameWeights_;
    /// What the last frame's IK worked towards, and the bones' versions as it left them.
    IKGoal lastGoals_[kAvatarIKGoalCount];
    LookAtGoal lastLookAt_;
    std::vector<uint32_t> boneVersions_;
    bool posed_ = false;
    std::vector<float> poseWeights_;
    std::vector<Quaternion> result_;
    std::vector<float> accum_;  // 4 floats per bone
    std::vector<float> accumWeight_;

    IKGoal goals_[kAvatarIKGoalCount];
    LookAtGoal lookAt_;
    mutable std::vector<std::string> warned_;
};

}  // namespace ks

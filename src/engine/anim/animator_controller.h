#pragma once
// What an animator plays: float parameters, poses (one local rotation per bone), layers whose motion
// blends poses by the parameters, and the bone chains that IK and look-at move. Plain data shared by
// every animator that uses it; built in code or loaded from data/anim/*.json (animator_controller_file.h).
//
// A layer's motion is a small tree: a pose, a one-parameter blend of motions at thresholds, or a
// looping cycle of motions keyed in time (the reversing push). Evaluating a tree only hands out
// weights to poses, so blends of any depth cost no scratch memory.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/avatar_ik.h"
#include "engine/core/quaternion.h"

namespace ks {

struct AnimatorParameter {
    std::string name;
    float defaultValue = 0.0f;
};

/// Local rotations of some bones; bones a pose does not name keep their rest rotation in it.
struct Pose {
    struct Bone {
        int bone = -1;  // index into AnimatorController::bones()
        Quaternion rotation{};
    };
    std::string name;
    std::vector<Bone> bones;
};

struct Motion {
    enum class Kind { Pose, Blend, Cycle };
    struct Child {
        /// Blend: the parameter value at which this child has full weight. Cycle: its key time (s).
        float at = 0.0f;
        int motion = -1;
    };
    Kind kind = Kind::Pose;
    int pose = -1;       // Pose
    int parameter = -1;  // Blend
    /// Sorted by `at`.
    std::vector<Child> children;
    /// Cycle: seconds of one loop at playback speed 1.
    float length = 1.0f;
};

struct AnimatorLayer {
    std::string name;
    /// Weight at start (the base layer, index 0, always counts fully).
    float defaultWeight = 0.0f;
    /// Root of the layer's motion tree; -1 plays nothing.
    int motion = -1;
    /// Whether the IK hook runs for this layer.
    bool ikPass = false;
    /// Per bone: 1 where some pose of the layer's motion sets that bone; other bones (and bones added after
    /// the layer) show the layers below.
    std::vector<unsigned char> mask;
};

/// Shoulder-elbow-hand or hip-knee-foot.
struct LimbChain {
    int upper = -1;
    int middle = -1;
    int end = -1;
    bool valid() const { return upper >= 0 && middle >= 0 && end >= 0; }
};

struct LookAtSettings {
    int head = -1;
    /// Takes `neckShare` of the turn; -1: the head turns alone.
    int neck = -1;
    /// Share of the turn the neck takes (0 ... 1).
    float neckShare = 0.3f;
    /// Largest turn left or right of the animated facing (degrees).
    float maxYaw = 70.0f;
    /// Largest turn up or down of the animated facing (degrees).
    float maxPitch = 40.0f;
};

class AnimatorController {
public:
    /// Limb chains and look-at on the game's humanoid bone names (upper_arm.L, forearm.L, hand.L, thigh.L,
    /// shin.L, foot.L, ..., neck, head); no parameters, poses or layers yet.
    static AnimatorController Humanoid();

    // ---- Building (names are looked up by the callers' strings; bones are added on first mention)
    int AddBone(std::string_view name);
    int AddParameter(std::string name, float defaultValue = 0.0f);
    /// A pose from (bone name, local rotation) pairs; a bone named twice keeps the last rotation.
    int AddPose(std::string name, const std::vector<std::pair<std::string, Quaternion>>& bones);
    int AddPoseMotion(int pose);
    /// A blend of child motions at parameter values; children are sorted by value.
    int AddBlendMotion(int parameter, std::vector<Motion::Child> children);
    /// A loop of child motions keyed at times within [0, length).
    int AddCycleMotion(float length, std::vector<Motion::Child> keys);
    /// A layer playing `motion` (or -1 for none); its bone mask comes from the poses under it.
    int AddLayer(std::string name, int motion, float defaultWeight, bool ikPass);
    void SetLimb(AvatarIKGoal goal, std::string_view upper, std::string_view middle, std::string_view end);
    void SetLookAt(std::string_view head, std::string_view neck, float neckShare, float maxYaw,
                   float maxPitch);

    // ---- Reading
    const std::vector<std::string>& bones() const { return bones_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<Pose>& poses() const { return poses_; }
    const std::vector<Motion>& motions() const { return motions_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    const LimbChain& limb(AvatarIKGoal goal) const { return limbs_[static_cast<int>(goal)]; }
    const LookAtSettings& lookAt() const { return lookAt_; }

    /// Index or -1.
    int FindBone(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int FindPose(std::string_view name) const;
    int FindLayer(std::string_view name) const;

    /// Adds `weight` × each pose's share of `motion` into poseWeights (one entry per pose), at
    /// parameter values `params` and layer time `time` (s).
    void AccumulatePoseWeights(int motion, float weight, const float* params, double time,
                               float* poseWeights) const;

private:
    void MarkMask(int motion, std::vector<unsigned char>& mask, int depth) const;

    std::vector<std::string> bones_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<Pose> poses_;
    std::vector<Motion> motions_;
    std::vector<AnimatorLayer> layers_;
    LimbChain limbs_[kAvatarIKGoalCount];
    LookAtSettings lookAt_;
};

}  // namespace ks

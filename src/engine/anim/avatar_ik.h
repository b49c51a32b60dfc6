#pragma once
// The goals and hints an animator's inverse kinematics works with, as the IK hook sets them.

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace ks {

/// The end of a limb that IK can pin to a point.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kAvatarIKGoalCount = 4;

/// The middle joint of a limb, which a hint tells which way to bend.
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

/// Where one limb end should be, and how much of it to take (0 = the animated pose, 1 = the goal).
struct IKGoal {
    Vector3 position{};
    Quaternion rotation{};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    /// Where the middle joint should point (world space), and how much of that to take.
    Vector3 hintPosition{};
    float hintWeight = 0.0f;

    bool operator==(const IKGoal&) const = default;
};

/// Where the head should look (world space), and how much of that turn to take.
struct LookAtGoal {
    Vector3 position{};
    float weight = 0.0f;

    bool operator==(const LookAtGoal&) const = default;
};

}  // namespace ks

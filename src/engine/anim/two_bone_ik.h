#pragma once
// Two-bone inverse kinematics (shoulder-elbow-hand, hip-knee-foot) in world space.
//
// The elbow is placed by the law of cosines in the plane of root, target and bend hint, so the arm
// bends the way the hint says (the animated elbow when no hint is given). A goal out of reach leaves
// the limb straight and pointing at it; lengths are kept a hair short of full stretch so the elbow
// never snaps through.

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace ks {

struct TwoBoneChain {
    Vector3 root;    // shoulder or hip
    Vector3 middle;  // elbow or knee
    Vector3 end;     // hand or foot
};

/// World-space turns that bring the chain's end onto the target: apply `root` to the upper bone
/// (pre-multiplying its world rotation), then `middle` to the middle bone.
struct TwoBoneTurns {
    Quaternion root{};
    Quaternion middle{};
};

/// Identity turns when the chain is degenerate (a bone of no length) or an input is not finite.
TwoBoneTurns SolveTwoBoneIK(const TwoBoneChain& chain, Vector3 target, Vector3 hint);

}  // namespace ks

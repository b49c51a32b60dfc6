#pragma once
// The bones a crash hands over to the ragdoll, in the order it does: paths below the rider.

#include <array>

namespace kickstand {

inline constexpr std::array<const char*, 11> kRagdollBones = {
    "metarig/hips",
    "metarig/hips/spine/chest",
    "metarig/hips/spine/chest/neck/head",
    "metarig/hips/spine/chest/upper_arm.L/forearm.L",
    "metarig/hips/spine/chest/upper_arm.L/forearm.L/hand.L",
    "metarig/hips/spine/chest/upper_arm.R/forearm.R",
    "metarig/hips/spine/chest/upper_arm.R/forearm.R/hand.R",
    "metarig/hips/thigh.L",
    "metarig/hips/thigh.L/shin.L",
    "metarig/hips/thigh.R",
    "metarig/hips/thigh.R/shin.R",
};

}  // namespace kickstand

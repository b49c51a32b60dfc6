#pragma once
// The crash ragdoll: the rider's dressed body with a rigid body on the hips, chest, head, arms and legs,
// held together by a hinge at the waist, each elbow and each knee and by ball joints at the neck,
// shoulders and hips, all within a body's range of movement. The template stands in the riding pose,
// so bones a crash does not hand over (spine, neck, upper arms) already look seated. Its copies are
// named "char_ragDoll(Clone)".

#include "engine/core/prefab.h"
#include "scenes/prefabs/rider_model.h"

namespace kickstand {

inline constexpr const char* kRagdollName = "char_ragDoll";

/// The template, dressed in this look; its riding pose comes from data/anim/rider.json ("seated").
ks::Prefab RagdollTemplate(const RiderLook& look);

}  // namespace kickstand

#pragma once
// A rider-shaped skeleton for the animation tests and benchmarks: the sixteen bones the game's rider
// has, at its names, every rest rotation the identity, arms hanging and legs straight, facing +z.

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace ks::test {

struct BoneDef {
    const char* name;
    const char* parent;  // "" for the animated object itself
    Vector3 offset;      // local position in the parent
};

inline constexpr BoneDef kRiderBones[] = {
    {"metarig", "", {0, 0, 0}},
    {"hips", "metarig", {0, 1.0f, 0}},
    {"spine", "hips", {0, 0.15f, 0}},
    {"chest", "spine", {0, 0.2f, 0}},
    {"neck", "chest", {0, 0.2f, 0}},
    {"head", "neck", {0, 0.1f, 0}},
    {"upper_arm.L", "chest", {-0.2f, 0.15f, 0}},
    {"forearm.L", "upper_arm.L", {0, -0.3f, 0}},
    {"hand.L", "forearm.L", {0, -0.25f, 0}},
    {"upper_arm.R", "chest", {0.2f, 0.15f, 0}},
    {"forearm.R", "upper_arm.R", {0, -0.3f, 0}},
    {"hand.R", "forearm.R", {0, -0.25f, 0}},
    {"thigh.L", "hips", {-0.1f, 0, 0}},
    {"shin.L", "thigh.L", {0, -0.45f, 0}},
    {"thigh.R", "hips", {0.1f, 0, 0}},
    {"shin.R", "thigh.R", {0, -0.45f, 0}},
};

/// A descendant of root by name, at any depth.
inline Transform* FindBone(Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

/// Builds the bones under root.
inline void BuildRiderBones(World& world, GameObject& root) {
    for (const BoneDef& b : kRiderBones) {
        Transform* parent =
            std::string_view(b.parent).empty() ? &root.transform() : FindBone(root.transform(), b.parent);
        GameObject& bone = world.CreateObject(b.name, parent);
        bone.transform().SetLocalPosition(b.offset);
    }
}

}  // namespace ks::test

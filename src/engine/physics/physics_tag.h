#pragma once
// What a Bullet collision object stands for: its user pointer points at one of these.

#include <cstdint>

namespace ks {
class Collider;
class Rigidbody;
}  // namespace ks

namespace ks::physics {

/// Broad-phase groups. A pair is tested when each side's group is in the other's mask.
enum CollisionGroup : int {
    kDynamicGroup = 1 << 0,
    kKinematicGroup = 1 << 1,
    kStaticGroup = 1 << 2,
    kTriggerGroup = 1 << 3,
};
inline constexpr int kDynamicMask = kDynamicGroup | kKinematicGroup | kStaticGroup | kTriggerGroup;
inline constexpr int kKinematicMask = kDynamicGroup | kTriggerGroup;
inline constexpr int kStaticMask = kDynamicGroup;
inline constexpr int kTriggerMask = kDynamicGroup | kKinematicGroup;

/// A rigid body's compound (body set, collider empty) or a collider's own object: a static collider
/// (body empty) or a trigger (body = the rigid body it follows, if any).
struct PhysicsTag {
    Rigidbody* body = nullptr;
    Collider* collider = nullptr;
    /// Stable order for event sorting: creation order within the physics world.
    uint64_t serial = 0;
};

/// The collider behind a tag; for a body's compound, the collider of that child (childIndex as Bullet
/// reports it in contact points and ray hits; out of range reads as the first child).
Collider* ColliderOfTag(const PhysicsTag& tag, int childIndex);

}  // namespace ks::physics

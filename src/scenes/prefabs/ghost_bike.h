#pragma once
// The ghost of a best run: the riding bike's model and its seated rider, see-through, casting no
// shadow, with no body, collider, wheel collider or bike behaviour, so it can neither be hit nor touch
// a trigger. Something else moves it (LevelGhost) from a recorded pose track.

#include <string>

#include "engine/core/handle.h"
#include "scenes/prefabs/bike_model.h"
#include "scenes/prefabs/ghost_bike_rider.h"

namespace ks {
class GameObject;
class World;
}  // namespace ks

namespace kickstand {

inline constexpr const char* kGhostBikeName = "GhostBike";
/// How opaque the ghost is (0 ... 1).
inline constexpr float kGhostOpacity = 0.38f;

struct GhostBike {
    ks::Handle<ks::GameObject> root;
    /// The visible wheels, posed relative to the root as the recording holds them.
    ks::Handle<ks::GameObject> frontWheel;
    ks::Handle<ks::GameObject> rearWheel;
    /// Poses the seated rider from the bike's recorded pose.
    ks::Handle<GhostBikeRider> rider;
};

/// Builds the ghost, hidden until it rides. An opacity of 1 keeps the bike's own materials and shadow
/// (the replay viewer's bike).
GhostBike BuildGhostBike(ks::World& world, const BikeLook& look = {},
                         const std::string& name = kGhostBikeName, float opacity = kGhostOpacity);

}  // namespace kickstand

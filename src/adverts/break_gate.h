#pragma once
// No advert covers a moving bike: a full-screen advert starts, and a banner shows, only while no active
// bike moves (at 1 km/h or more, not crashed, with the game's clock running).

#include <string>

namespace ks {
class World;
}

namespace kickstand {

/// Slower than this a bike counts as standing (km/h).
inline constexpr float kMovingBikeSpeed = 1.0f;

/// The speed of the fastest active, uncrashed bike in the world while time runs (km/h); 0 when none
/// moves or the time scale is 0.
float MovingBikeSpeed(const ks::World& world);
inline bool BikeInMotion(const ks::World& world) {
    return MovingBikeSpeed(world) >= kMovingBikeSpeed;
}

}  // namespace kickstand

#pragma once
// No advert covers a moving bike: a full-screen advert starts, and a banner shows, only while no active
// bike moves (at 1 km/h or more, not crashed, with the game's clock running).

#include <span>
#include <vector>

#include "engine/core/handle.h"

namespace ks {
class World;
}

namespace kickstand {

class BikeComponent;

/// Slower than this a bike counts as standing (km/h).
inline constexpr float kMovingBikeSpeed = 1.0f;

/// The speed of the fastest active, uncrashed bike in the world while time runs (km/h); 0 when none
/// moves or the time scale is 0.
float MovingBikeSpeed(const ks::World& world);
inline bool BikeInMotion(const ks::World& world) {
    return MovingBikeSpeed(world) >= kMovingBikeSpeed;
}
/// The same over bikes found before (the advert service keeps them, so its frame does not search).
float MovingBikeSpeed(std::span<const ks::Handle<BikeComponent>> bikes, float timeScale);
/// Every bike of the world, active or not.
void FindBikes(const ks::World& world, std::vector<ks::Handle<BikeComponent>>& out);

}  // namespace kickstand

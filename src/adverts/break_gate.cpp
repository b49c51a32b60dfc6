/*
 * Finds the speed of the fastest bike that counts as moving, either by searching the world or from
 * handles FindBikes gathered earlier.
 */
#include "adverts/break_gate.h"

#include <algorithm>

#include "bike/bike_component.h"
#include "engine/core/world.h"

namespace kickstand {

namespace {

float Speed(const BikeComponent& bike) {
    // A crashed or disabled bike counts as 0, so it never raises the maximum.
    return bike.isActiveAndEnabled() && !bike.crashed ? bike.Published().bikeSpeed : 0.0f;
}

}  // namespace

float MovingBikeSpeed(const ks::World& world) {
    if (world.time().timeScale <= 0.0f) return 0.0f;
    float fastest = 0.0f;
    for (const BikeComponent* bike : world.FindObjectsOfType<BikeComponent>())
        fastest = std::max(fastest, Speed(*bike));
    return fastest;
}

float MovingBikeSpeed(std::span<const ks::Handle<BikeComponent>> bikes, float timeScale) {
    if (timeScale <= 0.0f) return 0.0f;
    float fastest = 0.0f;
    // A handle that no longer leads to a bike is skipped.
    for (const ks::Handle<BikeComponent>& h : bikes)
        if (const BikeComponent* bike = h.get()) fastest = std::max(fastest, Speed(*bike));
    return fastest;
}

void FindBikes(const ks::World& world, std::vector<ks::Handle<BikeComponent>>& out) {
    out.clear();
    // Inactive bikes are kept too, since Speed tests activity at each query.
    for (BikeComponent* bike : world.FindObjectsOfType<BikeComponent>(true)) out.emplace_back(bike);
}

}  // namespace kickstand

#include "adverts/break_gate.h"

#include <algorithm>

#include "bike/bike_component.h"
#include "engine/core/world.h"

namespace kickstand {

float MovingBikeSpeed(const ks::World& world) {
    if (world.time().timeScale <= 0.0f) return 0.0f;
    float fastest = 0.0f;
    for (const BikeComponent* bike : world.FindObjectsOfType<BikeComponent>()) {
        if (!bike->isActiveAndEnabled() || bike->crashed) continue;
        fastest = std::max(fastest, bike->Published().bikeSpeed);
    }
    return fastest;
}

}  // namespace kickstand

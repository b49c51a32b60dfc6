#pragma once
// Riding into a car or a wall crashes the bike. Measured here: a bike that hits a 1.2 t box at
// 87 km/h ends up leaning on it 45 degrees nose up, not crashed by its own attitude test, the rider
// still seated. On the bike's root: a contact with a car, or with static geometry that is not ground
// tagged "Terrain", closing faster than `crashSpeed` sets the bike's `crashed`, and the crash runs as
// usual (ragdoll, restart).

#include "engine/core/behaviour.h"

namespace kickstand {

class BikeComponent;

class CarCrash final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "CarCrash"; }

    ks::Handle<BikeComponent> bike;
    /// Closing speed above which a hit crashes the bike (m/s): about 25 km/h.
    float crashSpeed = 25.0f / 3.6f;

    void OnCollisionEnter(const ks::Collision& collision) override;
};

}  // namespace kickstand

#pragma once
// Riding into a car or a wall crashes the bike. The bike's own crash test looks only at its
// attitude, and a bike that rides head on into a car can end up leaning on it nose up, uncrashed,
// the rider still seated. So on the bike's root: a contact with a car, or with static geometry that
// is not ground tagged "Terrain", closing faster than `crashSpeed` sets the bike's `crashed`, and the
// crash runs as usual (ragdoll, restart).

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

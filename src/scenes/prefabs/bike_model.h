#pragma once
// The motorbike as the player sees it, built from primitives onto the rig's named objects: frame,
// tank, seat, engine and exhaust on the root; fork, bars and headlight on the handlebar; sliders and
// mudguard on the lower fork leg; swing arm; tyres, rims and discs on the visible wheels, so they
// spin and steer; brake lamps on the rig's brake-light objects, lit while braking.

#include "bike/bike_rig.h"
#include "engine/core/color.h"

namespace kickstand {

struct BikeLook {
    /// Tank, fairings and tail (as seen, sRGB).
    ks::Color paint{0.93f, 0.30f, 0.04f};
    /// Stripe and number plate.
    ks::Color accent{0.97f, 0.96f, 0.92f};
    /// Wheel rims.
    ks::Color rims{0.12f, 0.12f, 0.13f};
    /// The dirt-bike dress: a high front fender and number plates (bike_motocross_dress.h).
    bool motocross = false;
};

/// What the model added, for tests and scenes that dress it further.
struct BikeModel {
    ks::Handle<ks::GameObject> body;
    ks::Handle<ks::GameObject> steering;
    ks::Handle<ks::GameObject> forkSliders;
    ks::Handle<ks::GameObject> swingArm;
    ks::Handle<ks::GameObject> headlight;
};

BikeModel BuildBikeModel(ks::World& world, const BikeRig& rig, const BikeLook& look = {});

}  // namespace kickstand

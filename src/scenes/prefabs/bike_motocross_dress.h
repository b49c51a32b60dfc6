#pragma once
// The dirt-bike dress of the motocross look: a high front fender under the bars and a front number
// plate, in the look's paint and accent, on the model's steering so they turn with the wheel.

#include "scenes/prefabs/bike_model.h"

namespace kickstand {

void DressMotocross(ks::World& world, const BikeModel& model, const BikeLook& look);

}  // namespace kickstand

#pragma once
// How a bike of the shop's catalogue looks on the road and in the previews.

#include "scenes/prefabs/bike_model.h"

namespace kickstand {

struct ShopBike;

/// The look a bike of the catalogue is drawn in.
BikeLook ShopBikeLook(const ShopBike& bike);
/// The look of the bike the player has selected ("SelectMoto"; a bike not owned rides as bike 0).
BikeLook SelectedBikeLook();

}  // namespace kickstand

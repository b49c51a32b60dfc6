/*
 * Copies a catalogue entry's paint, accent, rims and motocross setting into a BikeLook, with bike
 * 0 standing in for an unowned selection.
 */
#include "scenes/prefabs/shop_bike_look.h"

#include "progress/bike_ownership.h"
#include "progress/shop_catalogue.h"

namespace kickstand {

BikeLook ShopBikeLook(const ShopBike& bike) {
    return BikeLook{bike.paint, bike.accent, bike.rims, bike.motocross};
}

BikeLook SelectedBikeLook() {
    const int selected = SelectedBike();
    return ShopBikeLook(LoadShopCatalogue().Bike(IsBikeOwned(selected) ? selected : 0));
}

}  // namespace kickstand

#pragma once
// The bike shop's designer data (data/shop.json): per bike, by index, its prices in the carousel and
// at its garage panel and its look. Prices are not saved state; only ownership and the selection are.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace kickstand {

/// Bikes the game has: 0 (free) ... 3.
inline constexpr int kBikeCount = 4;

struct ShopBike {
    std::string name;
    /// Coins the carousel asks (bike 0 is free there whatever this says).
    int32_t carouselPrice = 0;
    /// Coins the garage panel asks, and at which it enables its buy button.
    int32_t panelPrice = 0;
    /// Tank and fairings, stripe and plates, rims (as seen, sRGB).
    ks::Color paint{0.93f, 0.30f, 0.04f};
    ks::Color accent{0.97f, 0.96f, 0.92f};
    ks::Color rims{0.12f, 0.12f, 0.13f};
    /// The dirt-bike dress (high fender, number plates).
    bool motocross = false;
};

struct ShopCatalogue {
    /// Exactly kBikeCount entries.
    std::vector<ShopBike> bikes;

    /// The carousel's price table, by bike index.
    std::vector<int32_t> CarouselPrices() const;
    /// The entry of a bike; an index outside 0 ... 3 gives bike 0.
    const ShopBike& Bike(int index) const;
};

/// The built-in catalogue: prices 0, 20000, 25000, 15000 and four distinct looks, bike 3 motocross.
ShopCatalogue DefaultShopCatalogue();
/// Reads the catalogue from text; every bad field is logged with the file and field and keeps its
/// built-in value.
ShopCatalogue ParseShopCatalogue(std::string_view text, std::string_view source);
/// data/shop.json, read once per process; a missing file is logged and the built-in one is used.
const ShopCatalogue& LoadShopCatalogue();

}  // namespace kickstand

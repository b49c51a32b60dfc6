/*
 * Builds the shop's data by laying the JSON file over a complete built-in catalogue, so a bad
 * field costs only itself and callers get four bikes even when the file cannot be read.
 * LoadShopCatalogue fetches the text, ParseShopCatalogue overlays it bike by bike, and ReadColor
 * and ReadPrice check single fields, handing back the value already there when one fails.
 */
#include "progress/shop_catalogue.h"

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace kickstand {

namespace {

constexpr std::string_view kShopFile = "shop.json";

// A colour is taken whole or not at all: [0.5, 0.2, 1.4] fails on its third channel and returns
// the fallback, not a mix of the two.
ks::Color ReadColor(const ks::JsonReader& bike, std::string_view key, ks::Color fallback) {
    if (!bike.Has(key)) return fallback;
    const std::vector<ks::JsonReader> channels = bike.Array(key);
    if (channels.size() != 3) {
        bike.AddError(key, "expected three channels [r, g, b]");
        return fallback;
    }
    ks::Color c = fallback;
    float* out[] = {&c.r, &c.g, &c.b};
    for (std::size_t i = 0; i < 3; ++i) {
        // The default of -1 lies outside the accepted range, so a channel that falls back to it
        // fails the test below.
        const float v = channels[i].AsNumber(-1.0f);
        if (v < 0.0f || v > 1.0f) {
            bike.AddError(key, "channels must lie in 0 ... 1");
            return fallback;
        }
        *out[i] = v;
    }
    return c;
}

// Zero is a valid price; -500 is reported and the fallback is kept.
int32_t ReadPrice(const ks::JsonReader& bike, std::string_view key, int32_t fallback) {
    const int price = bike.Int(key, fallback);
    if (price < 0) {
        bike.AddError(key, "must not be negative");
        return fallback;
    }
    return price;
}

}  // namespace

std::vector<int32_t> ShopCatalogue::CarouselPrices() const {
    std::vector<int32_t> prices;
    for (const ShopBike& b : bikes) prices.push_back(b.carouselPrice);
    return prices;
}

// An index of -1 or 4 gives the first entry. front() needs a non-empty list, which a
// default-constructed ShopCatalogue does not have.
const ShopBike& ShopCatalogue::Bike(int index) const {
    return index >= 0 && index < static_cast<int>(bikes.size()) ? bikes[static_cast<std::size_t>(index)]
                                                                : bikes.front();
}

ShopCatalogue DefaultShopCatalogue() {
    ShopCatalogue c;
    c.bikes = {
        {"Street", 0, 0, {0.93f, 0.30f, 0.04f}, {0.97f, 0.96f, 0.92f}, {0.12f, 0.12f, 0.13f}, false},
        {"Racer", 20000, 20000, {0.10f, 0.36f, 0.85f}, {0.95f, 0.95f, 0.98f}, {0.85f, 0.86f, 0.88f}, false},
        {"Viper", 25000, 25000, {0.12f, 0.70f, 0.22f}, {0.08f, 0.08f, 0.09f}, {0.95f, 0.78f, 0.10f}, false},
        {"Cross", 15000, 15000, {0.98f, 0.82f, 0.05f}, {0.96f, 0.96f, 0.94f}, {0.10f, 0.10f, 0.11f}, true},
    };
    return c;
}

ShopCatalogue ParseShopCatalogue(std::string_view text, std::string_view source) {
    ShopCatalogue catalogue = DefaultShopCatalogue();
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, source);
    if (!doc) {
        ks::Log::Error(doc.error() + "; the shop keeps its built-in prices");
        return catalogue;
    }
    const ks::JsonReader r(*doc, std::string(source));
    const std::vector<ks::JsonReader> bikes = r.Array("bikes");
    // The count is checked only while r has no error, so an earlier problem is not followed by a
    // second message about the count.
    if (bikes.size() != static_cast<std::size_t>(kBikeCount) && r.ok())
        r.AddError("bikes",
                   "expected " + std::to_string(kBikeCount) + " bikes, got " + std::to_string(bikes.size()));
    // Bikes match by position: a file with two replaces entries 0 and 1 and leaves 2 and 3 built
    // in, and a fifth is ignored. Each field passes its present value as the fallback.
    for (std::size_t i = 0; i < bikes.size() && i < catalogue.bikes.size(); ++i) {
        const ks::JsonReader& b = bikes[i];
        ShopBike& bike = catalogue.bikes[i];
        bike.name = b.String("name", bike.name);
        bike.carouselPrice = ReadPrice(b, "carouselPrice", bike.carouselPrice);
        bike.panelPrice = ReadPrice(b, "panelPrice", bike.panelPrice);
        bike.paint = ReadColor(b, "paint", bike.paint);
        bike.accent = ReadColor(b, "accent", bike.accent);
        bike.rims = ReadColor(b, "rims", bike.rims);
        bike.motocross = b.Bool("motocross", bike.motocross);
    }
    r.LogErrors();
    return catalogue;
}

const ShopCatalogue& LoadShopCatalogue() {
    // The function-local static runs the lambda once, even when several threads call. A failed
    // read is kept too: the file is not tried again in this process.
    static const ShopCatalogue catalogue = [] {
        ks::Result<std::string> text = ks::Resources::ReadText(kShopFile);
        if (!text) {
            ks::Log::Error(text.error() + "; the shop keeps its built-in prices");
            return DefaultShopCatalogue();
        }
        return ParseShopCatalogue(*text, kShopFile);
    }();
    return catalogue;
}

}  // namespace kickstand

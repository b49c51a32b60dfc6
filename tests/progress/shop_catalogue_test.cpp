/*
 * Checks the shop's bike catalogue in two ways. The shipped data must load without an error and
 * hold the expected prices, and broken text must log an error that names the faulty field while
 * the built-in values stay in force.
 */
#include "progress/shop_catalogue.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace kickstand {
namespace {

TEST(ShopCatalogue, TheShippedFileHasTheFourBikesAndTheirPrices) {
    // Capturing starts before the load, so that errors logged while reading the file are counted.
    ks::LogCapture log;
    const ShopCatalogue& c = LoadShopCatalogue();
    EXPECT_EQ(log.Count(ks::LogLevel::Error), 0);
    EXPECT_EQ(c.CarouselPrices(), (std::vector<int32_t>{0, 20000, 25000, 15000}));
    for (int i = 1; i < kBikeCount; ++i) EXPECT_GT(c.Bike(i).panelPrice, 0) << i;
    EXPECT_TRUE(c.Bike(3).motocross);
    // Compares each pair of bikes once, so no two share a paint colour.
    for (int i = 0; i < kBikeCount; ++i)
        for (int j = i + 1; j < kBikeCount; ++j) EXPECT_NE(c.Bike(i).paint, c.Bike(j).paint) << i << " " << j;
    EXPECT_EQ(&c.Bike(7), &c.Bike(0)) << "outside the bikes reads bike 0";
}

TEST(ShopCatalogue, BadFieldsAreNamedAndKeepTheirBuiltInValues) {
    struct Case {
        const char* why;
        const char* text;
        const char* error;  // empty: none
    };
    // An empty {} stands for a bike that sets nothing, which leaves one fault per row.
    const Case cases[] = {
        {"a negative price", R"({"bikes":[{},{"carouselPrice":-5},{},{}]})",
         "shop.json: bikes[1].carouselPrice"},
        {"a price that is no number", R"({"bikes":[{},{},{"panelPrice":"lots"}, {}]})",
         "bikes[2].panelPrice"},
        {"a colour out of range", R"({"bikes":[{"paint":[2,0,0]},{},{},{}]})", "bikes[0].paint"},
        {"three bikes", R"({"bikes":[{},{},{}]})", "expected 4 bikes"},
        {"no bikes at all", R"({})", "bikes"},
        {"not JSON", "{bikes", "shop.json"},
    };
    const ShopCatalogue builtIn = DefaultShopCatalogue();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        ks::LogCapture log;
        const ShopCatalogue c = ParseShopCatalogue(k.text, "shop.json");
        EXPECT_TRUE(log.Contains(ks::LogLevel::Error, k.error));
        // Four bikes are required even when the text lists three or none.
        ASSERT_EQ(c.bikes.size(), 4u);
        EXPECT_EQ(c.CarouselPrices(), builtIn.CarouselPrices());
        EXPECT_EQ(c.Bike(0).paint, builtIn.Bike(0).paint);
        EXPECT_EQ(c.Bike(2).panelPrice, builtIn.Bike(2).panelPrice);
    }
}

}  // namespace
}  // namespace kickstand
